#pragma once
// UiLayout: walks the world's canvases and computes every RectTransform under them, and lists
// the canvases in the order they draw (world-space ones first, then overlays by sortingOrder;
// ties keep creation order). Elements of inactive objects are skipped.
#include "platform/core/Math.hpp"

#include <glm/vec2.hpp>
#include <vector>

namespace dr {

class Canvas;
class World;

class UiLayout {
public:
  // Lays out every active canvas for a window of `screen` pixels; returns them in draw order.
  static std::vector<Canvas*> update(World& world, glm::ivec2 screen);
  // Only the overlay canvases, topmost first (the hit-test order).
  static std::vector<Canvas*> overlaysTopFirst(const std::vector<Canvas*>& drawOrder);
};

} // namespace dr
