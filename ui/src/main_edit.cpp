// Entry editing and pass phrase change commands of the main window.
#include "ui/main.h"

namespace velkora {

void Tmain_form::add_buttonClick() {}
void Tmain_form::change_buttonClick() {}
void Tmain_form::del_buttonClick() {}
void Tmain_form::change_pass_buttonClick() {}

}  // namespace velkora
