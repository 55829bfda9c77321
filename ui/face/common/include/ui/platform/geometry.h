// Sizes and positions as the forms give them: pixels at 96 dpi ("design
// pixels"). Each face scales them for the screen it draws on.
#pragma once

namespace velkora {

struct design_rect {
  int left, top, width, height;
};

}  // namespace velkora
