#include "platform/ui/Canvas.hpp"

#include <cmath>

namespace dr {

float Canvas::scaleFactor(glm::ivec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending the ratios in log space keeps the factor symmetric: a window twice as wide and half
  // as tall as the reference scales by 1 at match 0.5.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(w + (h - w) * clamp01(matchWidthOrHeight));
}

Vec2 Canvas::canvasSize(glm::ivec2 screen) const {
  const float f = scaleFactor(screen);
  return {std::max(0, screen.x) / f, std::max(0, screen.y) / f};
}

} // namespace dr
