// The lock of the book: by 「ロック」 (Ctrl+L), after the minutes of the
// settings without input to the program, and when the desktop session is
// locked or the machine goes to sleep.
//
// It locks only when nothing would be lost: while a pass phrase prompt is
// up (a command's typed entry may wait behind it), a change is not in the
// data file, or a message box or file dialog is on screen, it waits, and
// the status line says why; so do the idle lock and 「ロック」 while an open
// entry dialog holds typed text (a generated password too). The idle lock
// tries again after the next idle minutes, the others at their next sign.
// The session's lock takes such a dialog's texts along, unseen, and opens
// it again over the same entry after the phrase (ui/src/held_dialog.h).
// Locking closes every open dialog as by キャンセル, takes the clipboard's
// value off if it is still ours, wipes the table and the key, empties the
// grid, the find field and the status line, and asks for the phrase; the
// right one reloads the book and brings back the same view (find text,
// current cell, shown passwords). キャンセル at that prompt ends the
// program, asked first when typed text is held. Main thread only.
#pragma once

namespace velkora {

enum class lock_sign { command, idle, session };

// Reads the lock minutes from the settings and starts watching for the
// signs; called once the book is open.
void watch_for_lock();

// Locks now if nothing would be lost (see above), else says why.
void lock_if_nothing_lost(lock_sign sign);

}  // namespace velkora
