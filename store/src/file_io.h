// Reading whole files and copying them, on top of the system layer (os/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "os/file.h"
#include "store/directory.h"

namespace velkora {

// Reads f to its end into out (replacing what it held, wiped), growing a
// wiped buffer as it goes. False on a read error or more than cap bytes.
bool read_whole(os::file& f, std::size_t cap, std::string& out);

// Copies from the current offset of `from` to its end into `to`.
bool copy_to_end(os::file& from, os::file& to);

enum class read_outcome { read, absent, unreadable, busy };

// A file by the directory that holds it and its name there; through_link: a
// symbolic link named elsewhere led to it.
struct file_ref {
  const directory* dir;
  const char* name;
  bool through_link;
};

// Reads the file into buf, at most cap bytes; count receives how many were
// read. absent only when no file of that name exists and no link led there;
// busy when another program holds it open without sharing it (Windows,
// after waiting about a second); any other failure is unreadable: a
// symbolic link to a missing file, a file that is not a regular one (a FIFO
// is never waited for), one that cannot be opened or read.
read_outcome read_file(const file_ref& file, std::uint8_t* buf, std::size_t cap, std::size_t& count);

}  // namespace velkora
