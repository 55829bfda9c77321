// Whether the current directory holds a book at all, asked before the first
// pass phrase prompt so that it can say a new book will be made there.
// Single-threaded.
#pragma once

namespace velkora {

// True when no entry named "ReZodiz.dat" is in the current directory (not
// even a link or a file that cannot be read): the first save makes one.
bool data_file_absent();

}  // namespace velkora
