// The entry dialogs, each opened by its real command over the main window
// with sample entries and left by its cancel button, so nothing is saved.
#include "shots.h"
#include "ui/main.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"

namespace velkora::shots {
namespace {

// Runs the command on a main window with sample entries, row `row` current,
// and pictures the dialog it opens.
void shoot_command(shot_context& shot, void (Tmain_form::*command)(), int row) {
  Tmain_form window;
  window.FormCreate();
  sample_entries();
  show_data();
  window.passwd_grid->set_current(0, row);
  modal_stand_in old = set_modal_stand_in([&](form& dialog) {
    shot.save(&dialog);
    dialog.set_modal_result(mr_cancel);
  });
  (window.*command)();
  set_modal_stand_in(std::move(old));
}

}  // namespace

VELKORA_SHOT(input_data_add) { shoot_command(shot, &Tmain_form::add_buttonClick, 1); }

VELKORA_SHOT(input_data_change) { shoot_command(shot, &Tmain_form::change_buttonClick, 2); }

VELKORA_SHOT(delet_data) { shoot_command(shot, &Tmain_form::del_buttonClick, 2); }

}  // namespace velkora::shots
