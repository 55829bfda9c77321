// The questions of the book's format: at a new book's first save, and the
// 設定 command's conversion either way.
#include "shots.h"
#include "ui/convert_book.h"
#include "ui/new_book_format.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {

VELKORA_SHOT(new_book_format) {
  Tnew_book_form dialog(nullptr);
  shot.save(&qt_window(dialog));
}

VELKORA_SHOT(convert_to_strong) {
  Tconvert_form dialog(nullptr, book_format::classic);
  shot.save(&qt_window(dialog));
}

VELKORA_SHOT(convert_to_classic) {
  Tconvert_form dialog(nullptr, book_format::strong);
  shot.save(&qt_window(dialog));
}

}  // namespace velkora::shots
