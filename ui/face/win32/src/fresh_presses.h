// Only a fresh press answers. The auto-repeats of a held key (bit 30 of the
// key message: the key was down already) never confirm, click or answer:
// Enter and Esc anywhere, Space on a button or a check list (in an edit it goes on typing
// spaces). So a press that began in one window never acts in the next one,
// which its repeats reach while the key is held.
#pragma once

namespace velkora {

// Once per thread, before its first window: a message hook of the thread
// turns such a repeat into WM_NULL as any loop takes it from the queue, ours
// and those the system runs itself (message boxes, the common dialogs,
// menus), before the loop's own key handling sees it.
void take_fresh_presses_only();

}  // namespace velkora
