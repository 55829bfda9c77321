// What text.h shares between the faces.
#pragma once

namespace velkora {

// What becomes of a byte that starts no valid CP932 character (a field cut
// inside a double-byte character, say): U+FFFD for display, or nothing,
// for text a user may edit and save again.
enum class undecodable { replace, drop };

}  // namespace velkora
