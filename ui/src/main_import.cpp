// 「ほかのソフトから取り込み」: the file is read, shown in the preview, and
// the rows the user keeps are appended and saved as any change is.
#include "main_import.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import_preview.h"
#include "import_texts.h"
#include "store/book_format.h"
#include "store/csv.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "ui/entry_rule.h"
#include "ui/import_data.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// The whole file, wiped however the command ends.
struct wiped_bytes {
  std::string bytes;
  ~wiped_bytes() { wipe_text(bytes); }
};

struct wiped_rows {
  std::vector<entry_row> rows;
  ~wiped_rows() { wipe_rows(rows); }
};

// The rows the user keeps from the preview; nothing when it was cancelled
// or closed, or a prompt before the save was.
std::optional<wiped_rows> previewed_rows(std::string_view bytes) {
  // The rows are weighed against the book, so a book not yet unlocked is
  // unlocked first.
  if (!book_key_confirmed() && !ready_to_save()) return std::nullopt;
  if (entry_count >= table_capacity) {
    show_error(msg_table_full, "");
    return std::nullopt;
  }
  const book_format checked_for = open_book_format();
  const wiped_rows book{all_rows()};
  Timport_data_form dialog(main_form, bytes, book.rows, show_passwd == 1);
  dialog.move_outer_over(*main_form, 16, 16);
  if (dialog.show_modal() != mr_ok) return std::nullopt;
  wiped_rows kept{dialog.chosen()};
  // A new book's pass phrase is asked for a second time before its first
  // save, which may also choose its format.
  if (!ready_to_save()) return std::nullopt;
  std::string refusal;
  for (entry_row& row : kept.rows)
    if (!follow_open_format(row, checked_for, refusal)) {
      ShowMessage(refusal);
      return std::nullopt;
    }
  return kept;
}

void import_export(const std::string& path, std::string_view bytes) {
  std::optional<wiped_rows> kept = previewed_rows(bytes);
  if (!kept) return;
  for (const entry_row& row : kept->rows) append_entry(row.target, row.id, row.passwd);
  show_and_save();
  ShowMessage(delete_export_reminder(static_cast<int>(kept->rows.size()), !table_unsaved(), path_text(path)));
}

// The file's bytes after the dialog; false, the user told, when it cannot
// be read or the directory cannot be restored.
bool read_chosen(const csv_directory& start, const std::string& path, std::string& bytes) {
  const csv_status read = read_csv_file(path, bytes);
  if (!start.restore()) {
    ShowMessage(directory_lost_text());
    return false;
  }
  if (read != csv_status::ok) show_error(msg_cannot_open, to_cp932_marked(path_text(path)));
  return read == csv_status::ok;
}

}  // namespace

void Tmain_form::CSVO1Click() {
  const csv_directory start;
  if (!start.recorded()) return ShowMessage(directory_lost_text());
  const std::string path = OpenDialog.execute();
  if (path.empty()) return;
  wiped_bytes file;
  if (read_chosen(start, path, file.bytes)) import_export(path, file.bytes);
}

bool offered_as_export(const csv_directory& start, const std::string& path) {
  wiped_bytes file;
  if (read_csv_file(path, file.bytes) != csv_status::ok) return false;
  const std::optional<export_format> format = export_format_of(file.bytes);
  if (!format) return false;
  if (!start.restore()) {
    ShowMessage(directory_lost_text());
    return true;
  }
  if (MessageBox(belongs_to_import_text(*format), "CSV入力")) import_export(path, file.bytes);
  return true;
}

}  // namespace velkora
