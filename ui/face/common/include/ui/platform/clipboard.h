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
#include <functional>
#include <string_view>

namespace velkora {

inline constexpr std::chrono::milliseconds clipboard_forget_delay = std::chrono::seconds(30);

// Puts a text of the open book's table (from_book in text.h) on the
// clipboard.
void set_clipboard_text(std::string_view stored_text);

// Takes the waiting value off now, if the clipboard still holds it, and
// ends its wait (the watch is told, as when its time is up).
void forget_clipboard_now();

// How the wait of the last value put there ended: taken off, or left alone
// because the clipboard held something else by then.
enum class clipboard_end { taken_off, left_alone };

// Told about the value waiting to be taken off: tick as it goes on and once
// a second after with the whole seconds left (rounded up), ended once when
// its time is up. A new
// value starts a new wait and ends none; the exit ends none. Replaces the
// watch set before.
struct clipboard_watch {
  std::function<void(int seconds_left)> tick;
  std::function<void(clipboard_end)> ended;
};
void watch_clipboard(clipboard_watch watch);

}  // namespace velkora
