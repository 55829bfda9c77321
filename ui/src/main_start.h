// The program's own start: main_form and its first prompt reach the screen
// before the parts that need the font database are made. (Constructed the
// ordinary way, as tests and screenshots do, both build everything at once.)
#pragma once

namespace velkora {

class Tmain_form;

// A new Tmain_form whose menu and controls (grid, buttons) are built only once
// the first window it owns, the pass phrase prompt, has painted, or at the
// latest when that window hides. Until then only the bare window exists, so
// the caller must show a prompt owned by it before touching any control;
// FormCreate does; finish_build() then builds what no prompt did (start-up
// failed before one was shown).
Tmain_form* new_main_form_built_after_first_prompt();

// While on, the next Tkey_input_form makes key_edit and cancel_button only
// once its window is on screen, before the first paint, or at the latest
// when it hides: an edit loads the fonts as it is made, which would hold the
// window back. Until then both are null. That prompt turns it off.
void make_next_prompt_controls_once_mapped(bool on);

}  // namespace velkora
