// Small POSIX file helpers that retry interrupted calls and report failure
// as a plain result, never errno left for the caller to inspect.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

// Writes all n bytes. False on any error (EFBIG, ENOSPC, EIO ...).
bool write_all(int fd, const std::uint8_t* bytes, std::size_t n);

// Reads until end of file or cap bytes. -1 on error.
long read_up_to(int fd, std::uint8_t* buf, std::size_t cap);

// Copies from the current offset of `from` to its end into `to`.
bool copy_to_end(int from, int to);

enum class read_outcome { read, absent, unreadable };

// Reads the file `name` (relative to the current directory) into buf, at
// most cap bytes; count receives how many were read. absent only when no
// file of that name exists; any other failure to open or read, a symbolic
// link to a missing file included, is unreadable.
read_outcome read_file(const char* name, std::uint8_t* buf, std::size_t cap, std::size_t& count);

}  // namespace velkora
