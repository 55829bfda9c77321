// The system clipboard, as the grid uses it: the text of one cell, for a
// while.
//
// A value put there is taken off again clipboard_forget_delay later, and at
// the program's exit (before the platform hands the clipboard to a keeper),
// but only while the clipboard still holds that very value: whatever was
// copied since, here or in another program, stays, even the same text. Each
// new value starts the time anew. The value is marked so that clipboard
// histories (and the cloud clipboard of Windows) leave it out. Main thread
// only: the time is kept by a timer of the thread's message loop.
#pragma once

#include <chrono>
#include <string_view>

namespace velkora {

inline constexpr std::chrono::milliseconds clipboard_forget_delay = std::chrono::seconds(30);

// Puts a text of the open book's table (from_book in text.h) on the
// clipboard.
void set_clipboard_text(std::string_view stored_text);

}  // namespace velkora
