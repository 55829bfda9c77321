// The modal results a form ends with.
#pragma once

namespace velkora {

inline constexpr int mr_none = 0;     // still open
inline constexpr int mr_ok = 1;       // every OK path
inline constexpr int mr_cancel = -1;  // every cancel button
inline constexpr int mr_closed = 2;   // closed by other means

}  // namespace velkora
