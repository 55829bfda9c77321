#include "store/book_presence.h"

#include "os/file.h"
#include "store/data_file_format.h"

namespace velkora {

bool data_file_absent() {
  os::error why = os::error::none;
  return !os::info(directory::current_by_name(), data_file_name, false, &why) && why == os::error::absent;
}

}  // namespace velkora
