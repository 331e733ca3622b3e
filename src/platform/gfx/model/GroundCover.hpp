#pragma once
// GroundCover: opaque surfaces drawn every frame cover this object's rectangle, though no one
// mesh does (a ground laid in tiles with a frame round it).
//
// Hooks: none; the render queue reads every active, enabled GroundCover each frame. The rectangle
// lies in the object's x-z plane within halfSize of its origin, in its own axes and scale, and is
// seen from above (+y). When it holds the whole view the renderer draws the frame over the last
// picture without clearing it, so give only a rectangle that is covered in every frame.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class GroundCover : public Component {
public:
  Vec2 halfSize{5, 5}; // half the width (x) and depth (z), in the object's units, > 0
};

} // namespace dr
