// Calls the test seam of data_file.h, if one is installed.
#pragma once

#include "store/data_file_format.h"

namespace velkora {

void notify_step(data_file_step step);

}  // namespace velkora
