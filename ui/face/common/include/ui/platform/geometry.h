// Where a control or window sits, in pixels at 96 dots per inch (design
// pixels); each face scales them for the screen it draws on.
#pragma once

namespace velkora {

struct design_rect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const design_rect&, const design_rect&) = default;
};

}  // namespace velkora
