#pragma once
// Image: a picture from the generated picture atlas (PictureAtlas: rounded rects, circles, icons)
// or, with no sprite name, a plain rectangle, tinted by `color`. Sliced draws the picture's border
// unscaled (nine-slice, for panels of any size). Filled shows only a part: fillAmount of the
// rect, cut horizontally, vertically or as a clockwise/anticlockwise radial wedge; a horizontal
// or vertical fill of a picture with a nine-slice border draws the shown part sliced, so a
// rounded bar stays rounded at its moving end.
//
// Hooks: none. Game code writes `color`, `fillAmount` and `sprite`; the renderer reads them.
#include "platform/ui/Graphic.hpp"

#include <string>

namespace dr {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
  std::string sprite; // picture name in the atlas; empty draws a plain rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                               // Radial360: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1;        // fraction shown when Filled, clamped to [0, 1]
  bool fillClockwise = true;   // radial fills
  bool preserveAspect = false; // Simple/Filled: fit the picture's aspect inside the rect
};

} // namespace dr
