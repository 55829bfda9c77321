#include "ui/save_rules.h"

#include "store/data_file.h"
#include "ui/main.h"
#include "ui/platform/form.h"

namespace velkora {

bool ready_to_save() {
  if (pass_phrase_confirmed) return true;
  return ask_pass_phrase() == mr_ok;
}

void show_and_save() {
  show_data();
  save_data();
}

}  // namespace velkora
