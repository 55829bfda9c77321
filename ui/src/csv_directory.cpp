#include "csv_directory.h"

namespace velkora {

csv_directory::csv_directory() : dir_(directory::current()) {}

csv_directory::~csv_directory() { restore(); }

bool csv_directory::restore() const { return dir_.make_current(); }

}  // namespace velkora
