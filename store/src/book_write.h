// The end of every save of either format: with the lock of the book's
// directory, the checks of save_guard.h, then the durable replace; the
// failures told as store/data_file.h says for save_data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/data_file_format.h"

namespace velkora {

// Writes bytes as the book `name` of the current directory. found: what the
// last load found, updated as the save goes. True when the file now holds
// the bytes (also after a failed sync of the directory, which is reported).
bool write_book(const char* name, const std::uint8_t* bytes, std::size_t n, data_file_status& found);

}  // namespace velkora
