// CSV export and import commands of the main window.
#include "ui/main.h"

namespace velkora {

void Tmain_form::CSVE1Click() {}
void Tmain_form::CSVI1Click() {}

}  // namespace velkora
