#include "new_pass_phrase.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/wipe.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "store/unlock.h"
#include "ui/entry_rule.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/new_book_format.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

bool key_typed_twice = false;

const char* mismatch_text() {
  return "2回入力したパスワードが一致しません。\n新しいパスワードを、はじめから入力してください。";
}

const char* empty_phrase_text() {
  return "パスワードが空です。\n空のパスワードでは、だれでもこのデータを開けます。\n空のパスワードにしますか？";
}

// The pass phrase prompt owned by the main window.
int prompt(bool again, std::string& typed) { return prompt_pass_phrase(main_form, typed, again); }

// True for a phrase that is not empty (as the derivation counts it), and
// for an empty one once the user agreed to it.
bool empty_agreed(std::string_view phrase) {
  return phrase_length(phrase) > 0 || MessageBox(empty_phrase_text(), "Caution!", question::risky);
}

const char* key_failed_text() {
  return "データファイルの鍵を作れませんでした（メモリか乱数が足りません）。何も保存していません。";
}

// Whether the phrase derives data_key under the book's constants; data_key
// stays as it is.
bool gives_data_key(std::string_view phrase) {
  std::array<std::uint8_t, data_key_bytes> kept;
  std::memcpy(kept.data(), data_key, kept.size());
  derive_key(phrase, book_key_constants());
  const bool same = std::memcmp(kept.data(), data_key, kept.size()) == 0;
  std::memcpy(data_key, kept.data(), kept.size());
  secure_wipe(kept.data(), kept.size());
  return same;
}

}  // namespace

bool gives_book_key(std::string_view phrase) {
  if (open_book_format() == book_format::classic) return gives_data_key(phrase);
  if (strong_key_confirmed()) return strong_key_is(phrase);
  std::optional<std::string> cp932 = phrase_to_cp932(phrase);
  const bool same = cp932 && gives_data_key(*cp932);
  if (cp932) wipe_text(*cp932);
  return same;
}

namespace {

// Makes the phrase the new book's key: false when a strong key cannot be
// made (said to the user).
bool take_phrase(std::string_view phrase) {
  if (open_book_format() == book_format::classic) {
    derive_key(phrase);  // the book is new: our constants
    return true;
  }
  if (new_strong_key(phrase)) return true;
  ShowMessage(key_failed_text());
  return false;
}

// The first save of a new book asks for its format; the strong one takes
// the entries in hand with it. False when the user gave up.
bool format_chosen() {
  if (!strong_format_offered_to_new_books() || open_book_format() == book_format::strong) return true;
  Tnew_book_form offer(main_form);
  if (offer.show_modal() != mr_ok) return false;
  if (offer.chosen() == book_format::classic) return true;
  std::string unused;
  return move_table_to(book_format::strong, unused);  // any classic entry fits a strong book
}

}  // namespace

int ask_new_pass_phrase(std::string& phrase) {
  for (;;) {
    wipe_text(phrase);
    if (const int first = prompt(false, phrase); first != mr_ok) return first;
    std::string again;
    const int second = prompt(true, again);
    const bool same = second == mr_ok && again == phrase;
    wipe_text(again);
    if (second != mr_ok) {
      wipe_text(phrase);
      return second;
    }
    if (!same)
      ShowMessage(mismatch_text());
    else if (empty_agreed(phrase))
      return mr_ok;
  }
}

void note_key_typed_once() { key_typed_twice = false; }
void note_key_typed_twice() { key_typed_twice = true; }

bool new_book_key_confirmed() {
  const data_file_status status = last_load_status();
  const bool new_or_unknown = status == data_file_status::absent || status == data_file_status::unknown;
  if (key_typed_twice || !new_or_unknown) return true;
  const book_format was = open_book_format();
  if (!format_chosen()) return false;
  std::string again;
  bool taken = false;
  if (prompt(true, again) == mr_ok) {
    const bool same = gives_book_key(again);
    const bool agreed = same && empty_agreed(again);
    if (!agreed) {
      if (!same) ShowMessage(mismatch_text());
      std::string phrase;
      taken = ask_new_pass_phrase(phrase) == mr_ok && take_phrase(phrase);
      wipe_text(phrase);
    } else {
      taken = open_book_format() == book_format::classic || strong_key_confirmed() || take_phrase(again);
    }
  }
  wipe_text(again);
  if (!taken) {
    if (open_book_format() != was) {
      std::string unused;
      move_table_to(was, unused);  // back as the entries came: they fit
    }
    return false;
  }
  note_key_typed_twice();
  return true;
}

}  // namespace velkora
