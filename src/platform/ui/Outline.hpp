#pragma once
// Outline: draws the Text on the same object four more times behind it, offset by
// (+-effectDistance.x, +-effectDistance.y), in effectColor. Game code fades effectColor.
// Hooks: none. Read by the renderer.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class Outline : public Component {
public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // canvas units
  bool useGraphicAlpha = true; // the outline's alpha is multiplied by the text colour's alpha
};

} // namespace dr
