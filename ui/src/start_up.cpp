// Start-up of the main window: the unlock loop and the pass phrase prompt.
#include <QLineEdit>
#include <optional>
#include <string>

#include "crypto/wipe.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {

void Tmain_form::FormCreate() {
  clear_data_key();
  entry_count = 0;
  while (ask_pass_phrase() != mr_cancel && load_data() == -1) {
    pass_phrase_confirmed = false;  // a rejected phrase is no key to save under
  }
  // After the prompt: the program builds the grid only once that is shown.
  passwd_grid->set_cell(0, 0, QStringLiteral("Target"));
  passwd_grid->set_cell(1, 0, QStringLiteral("ID"));
  passwd_grid->set_cell(2, 0, QStringLiteral("Passwd"));
  show_data();
}

int ask_pass_phrase() {
  Tkey_input_form prompt(main_form);
  int result = prompt.show_modal();
  if (result == mr_ok) {
    // The prompt confirms only text CP932 can hold.
    std::optional<std::string> phrase = to_cp932(prompt.key_edit->text());
    if (phrase) {
      derive_key(*phrase);
      secure_wipe(phrase->data(), phrase->size());
      pass_phrase_confirmed = true;
    } else {
      result = mr_closed;
    }
  }
  prompt.key_edit->clear();
  return result;
}

}  // namespace velkora
