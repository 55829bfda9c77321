// load_data with a second chance for the key, for unlock_data: the same
// single read of the file under the same lock.
#pragma once

#include <cstdint>
#include <functional>

namespace velkora {

// Gets the file's 32 verifier bytes when they differ from data_key's;
// returns true once it has put a key whose verifier they are into data_key.
using other_key_finder = std::function<bool(const std::uint8_t* verifier)>;

// load_data, except that a differing verifier first goes to find_other_key
// (when given); when it finds the key, the file is decoded with that key,
// with load_data's results and messages.
int load_data_with(const other_key_finder& find_other_key);

}  // namespace velkora
