#include "new_pass_phrase.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "crypto/wipe.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"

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

// Whether the phrase derives data_key; data_key stays as it is.
bool gives_data_key(std::string_view phrase) {
  std::array<std::uint8_t, data_key_bytes> kept;
  std::memcpy(kept.data(), data_key, kept.size());
  derive_key(phrase);
  const bool same = std::memcmp(kept.data(), data_key, kept.size()) == 0;
  std::memcpy(data_key, kept.data(), kept.size());
  secure_wipe(kept.data(), kept.size());
  return same;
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
  std::string again;
  if (prompt(true, again) != mr_ok) return false;
  const bool same = gives_data_key(again);
  const bool agreed = same && empty_agreed(again);
  wipe_text(again);
  if (!agreed) {
    if (!same) ShowMessage(mismatch_text());
    std::string phrase;
    const int chosen = ask_new_pass_phrase(phrase);
    if (chosen == mr_ok) derive_key(phrase);  // the book is new: our constants
    wipe_text(phrase);
    if (chosen != mr_ok) return false;
  }
  note_key_typed_twice();
  return true;
}

}  // namespace velkora
