// The system clipboard, as the grid uses it: the text of one cell, for a
// while.
//
// A value put there is taken off again clipboard_forget_delay later, and at
// the program's exit, but only while the clipboard still holds that very
// value (its sequence number unchanged since): whatever was copied since,
// here or in another program, stays, even the same text. Each new value
// starts the time anew. The value is marked so that the clipboard history
// and cloud clipboard of Windows and clipboard monitors leave it out. Main
// thread only: the time is kept by a timer of the thread's message loop.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

inline constexpr std::chrono::milliseconds clipboard_forget_delay = std::chrono::seconds(30);

// Puts the CP932 text, converted to Unicode, on the clipboard.
void set_clipboard_text(std::string_view cp932_text);

// The clipboard's current text as UTF-8 (for tests); empty when it has none.
std::string clipboard_text();

// Test seam: values put on the clipboard from now on are taken off after
// the given time instead of clipboard_forget_delay. Returns the previous one.
std::chrono::milliseconds set_clipboard_forget_delay(std::chrono::milliseconds delay);

// Test seam: the time left before the last value put there is taken off;
// nothing when no value is waiting.
std::optional<std::chrono::milliseconds> clipboard_time_left();

// Test seam: ends the wait now, as if the time were up (nothing when no
// value is waiting).
void run_out_clipboard_time();

}  // namespace velkora
