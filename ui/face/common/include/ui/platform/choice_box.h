// A drop-down list of fixed texts, one of them chosen; nothing can be typed
// into it. The arrow keys or the mouse choose another text, which runs the
// choice action; Escape and Enter keep their meaning for the form (form.h).
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/platform/controls.h"

namespace velkora {

// The first text is chosen; items may be replaced later.
choice_box* make_choice_box(widget* parent, design_rect place, const std::vector<std::string>& items);
// Replaces the texts and chooses the one at index, without running the action.
void set_choice_items(choice_box& c, const std::vector<std::string>& items, int index);
// -1 when it holds no text.
int choice_index(const choice_box& c);
// Without running the action.
void set_choice_index(choice_box& c, int index);
// Runs when the user chooses a text, whether another or the same.
void on_choice(choice_box& c, std::function<void()> action);

}  // namespace velkora
