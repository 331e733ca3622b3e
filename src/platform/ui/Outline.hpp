#pragma once
// Outline: draws a rim of effectColor round the Text on the same object, as far out as the larger
// of |effectDistance.x| and |effectDistance.y| (from the glyphs' distance field, in one pass
// under the text). Game code fades effectColor.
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
