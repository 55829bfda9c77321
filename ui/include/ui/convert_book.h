// The 設定 command that converts the open book to the other format, and its
// dialog, which says what each format means.
//
// Classic to strong: "削除して変換" (convert, then remove "ReZodiz.dat"
// and the backups this program made of it), "変換だけする" and "やめとく",
// which has the focus first. Strong to classic: "従来の形式に戻す" and
// "やめとく". The dialog shows only. Main thread only.
#pragma once

#include <vector>

#include "store/book_format.h"
#include "ui/platform/controls.h"
#include "ui/platform/form.h"

namespace velkora {

enum class conversion { to_strong, to_strong_removing_classic, to_classic };

class Tconvert_form : public form {
 public:
  // from: the open book's format.
  Tconvert_form(widget* owner, book_format from);

  // What was chosen once the result is mr_ok.
  conversion chosen() const { return chosen_; }

  std::vector<label*> lines;
  button* cancel_button;  // made first: first in tab order
  button* remove_button;  // classic books only
  button* convert_button;

 private:
  conversion chosen_ = conversion::to_strong;
};

// The command: unlocks the book if no phrase did yet, shows the dialog, asks
// for the pass phrase once more and checks it, then writes the book in the
// other format durably (a new salt for a strong one) and only then removes
// the file of the old one: "ReZodiz.dat" (with its backups) when the user
// chose so, "ReZodiz.vkb" always on the way back, as it would win at the
// next start. A book with an entry the classic format cannot hold is not
// converted back: the first such entry is named. Any failure leaves the
// book open, and on disk, in the format it was.
void convert_open_book();

}  // namespace velkora
