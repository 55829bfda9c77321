// The preview of an import from another program's export (a browser or a
// password manager): what the file holds, read in an encoding and with
// columns the user may change, before anything is added. Every row that can
// go in is listed with a check box (checked as first_choice says, the
// password masked unless passwords are shown), the rows the book cannot
// take are listed apart with why, and the counts of what is skipped and the
// columns not carried over are said. "取り込む" (result 1, when the rows
// checked fit the room left) and "キャンセル" (result -1; Escape too).
//
// The form reads and shows only: the command adds what chosen() gives. The
// file's bytes and every text shown are wiped when the form goes. Main
// thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/entry_table.h"
#include "ui/platform/check_list.h"
#include "ui/platform/choice_box.h"
#include "ui/platform/controls.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"

namespace velkora {

struct import_preview;
struct import_reading;

class Timport_data_form : public form {
 public:
  // bytes: the whole file; book: the entries the rows are added to, which
  // must not change while the form lives.
  Timport_data_form(widget* owner, std::string_view bytes, std::span<const entry_row> book,
                    bool password_shown = false);
  ~Timport_data_form() override;

  // The rows checked, as the book stores them (CP932, or a strong book's
  // UTF-8), in file order.
  std::vector<entry_row> chosen() const;
  const import_preview& preview() const { return *preview_; }

  // The lists and the summary take what the form has grown by, the
  // buttons stay at its lower right.
  void FormResize();
  // The file read anew as the encoding, header and column choices say.
  void reading_changed();
  void ok_buttonClick();
  void cancel_buttonClick();

  label* format_label;
  choice_box* encoding_choice;
  choice_box* header_choice;
  choice_box* target_choice;
  choice_box* id_choice;
  choice_box* passwd_choice;
  string_grid* lines_grid;  // the file's first lines, column by column
  check_list* rows_list;
  label* refused_caption;
  string_grid* refused_grid;
  label* summary_label;
  button* ok_button;
  button* cancel_button;

 private:
  void make_choices(const import_reading& first);
  void make_lists();
  void show_preview();
  // Line, target, ID and why, for each row the book cannot take.
  void show_refused(const std::vector<std::vector<std::string>>& refused);
  void show_lines();
  void show_summary();
  int checked_count() const;

  std::string bytes_;
  std::span<const entry_row> book_;
  bool password_shown_;
  int columns_ = 0;  // of the file, as the column choices offer them
  std::unique_ptr<import_preview> preview_;
  std::vector<int> listed_;  // the preview row of each row of rows_list
};

}  // namespace velkora
