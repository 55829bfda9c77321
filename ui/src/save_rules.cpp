#include "ui/save_rules.h"

#include "store/data_file.h"
#include "ui/main.h"

namespace velkora {

bool ready_to_save() { return pass_phrase_confirmed || unlock_loop(unlock_moment::before_save); }

void show_and_save() {
  show_data();
  save_data();
}

}  // namespace velkora
