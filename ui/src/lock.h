// The lock of the book: by 「ロック」 (Ctrl+L), after the minutes of the
// settings without input to the program, and when the desktop session is
// locked or the machine goes to sleep.
//
// It locks only when nothing would be lost: while an open entry dialog
// holds typed text (a generated password too), a pass phrase prompt is up
// (a command's typed entry may wait behind it), a change is not in the data
// file, or a message box or file dialog is on screen, it waits, and the
// status line says why; the idle lock tries again after the next idle
// minutes, the others at their next sign. Locking closes every open dialog
// as by キャンセル, takes the clipboard's value off if it is still ours,
// wipes the table and the key, empties the grid, the find field and the
// status line, and asks for the phrase; the right one reloads the book and
// brings back the same view (find text, current cell, shown passwords).
// キャンセル at that prompt ends the program. Main thread only.
#pragma once

namespace velkora {

// Reads the lock minutes from the settings and starts watching for the
// signs; called once the book is open.
void watch_for_lock();

// Locks now if nothing would be lost (see above), else says why.
void lock_if_nothing_lost();

// Whether the lock's prompt is up.
bool book_locked();

}  // namespace velkora
