#include "new_pass_phrase.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

const char* unfit_text() { return "従来の形式に入らないデータがあるため、従来の形式では保存できません。"; }

const char* classic_phrase_text() {
  return "このパスワードには従来の形式で使えない文字があります。従来の形式で使うパスワードを入力してください。";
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
  return open_book_format() == book_format::classic ? gives_data_key(phrase) : strong_key_is(phrase);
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

// The format the first save of a new book writes: a new book starts strong
// where the program offers the format, and the user may choose the classic
// one if every entry fits it (else it is said). Nothing when the user gave
// up.
std::optional<book_format> format_chosen() {
  if (!strong_format_offered_to_new_books() || open_book_format() == book_format::classic) return open_book_format();
  Tnew_book_form offer(main_form);
  if (offer.show_modal() != mr_ok) return std::nullopt;
  if (offer.chosen() == book_format::strong) return book_format::strong;
  std::string refusal;
  std::optional<std::vector<entry_row>> rows = rows_for(book_format::classic, refusal);
  if (!rows) {
    ShowMessage(unfit_text() + refusal);
    return std::nullopt;
  }
  wipe_rows(*rows);
  return book_format::classic;
}

// A new strong book made classic, its key derived from the phrase just
// confirmed (strong bytes) when CP932 holds it, else from a new one.
bool become_classic(std::string_view strong_phrase) {
  std::string unused;
  move_table_to(book_format::classic, unused);  // format_chosen found that it fits
  if (std::optional<std::string> cp932 = phrase_to_cp932(strong_phrase)) {
    derive_key(*cp932);
    wipe_text(*cp932);
    return true;
  }
  ShowMessage(classic_phrase_text());
  std::string phrase;
  const bool chosen = ask_new_pass_phrase(phrase) == mr_ok;
  if (chosen) derive_key(phrase);
  wipe_text(phrase);
  if (!chosen) move_table_to(book_format::strong, unused);
  return chosen;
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
  const std::optional<book_format> format = format_chosen();
  if (!format) return false;
  std::string again;
  bool taken = false;
  if (prompt(true, again) == mr_ok) {
    const bool same = gives_book_key(again);
    if (same && empty_agreed(again)) {
      taken = *format == was || become_classic(again);
    } else {
      if (!same) ShowMessage(mismatch_text());
      std::string unused;
      if (*format != was) move_table_to(*format, unused);
      std::string phrase;
      taken = ask_new_pass_phrase(phrase) == mr_ok && take_phrase(phrase);
      wipe_text(phrase);
      if (!taken && *format != was) move_table_to(was, unused);
    }
  }
  wipe_text(again);
  if (!taken) return false;
  note_key_typed_twice();
  return true;
}

}  // namespace velkora
