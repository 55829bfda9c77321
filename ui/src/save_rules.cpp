#include "ui/save_rules.h"

#include "ui/main.h"
#include "ui/platform/form.h"

namespace velkora {

bool ready_to_save() {
  if (pass_phrase_confirmed) return true;
  return ask_pass_phrase() == mr_ok;
}

}  // namespace velkora
