#pragma once
// UiLayout: walks the world's canvases and computes every RectTransform under them, and lists
// the canvases in the order they draw (world-space ones first, then overlays by sortingOrder;
// ties keep creation order). Elements of inactive objects are skipped.
#include "platform/core/Math.hpp"

#include <glm/vec2.hpp>
#include <vector>

namespace dr {

class Canvas;
class RectTransform;
class SceneObject;
class World;

struct UiElement {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr; // the element's own, or the nearest laid-out ancestor's
  int depth = 0;                 // 0 for the canvas root
};

struct UiCanvasLayout {
  Canvas* canvas = nullptr;
  float scaleFactor = 1;           // overlay: screen pixels per canvas unit
  std::vector<UiElement> elements; // active elements in draw order (parents before children)
};

class UiLayout {
public:
  // Lays out every active canvas for a window of `screen` pixels; returns them in draw order.
  // With overlaysOnly, world-space canvases are left alone (the pointer never reaches them).
  static std::vector<UiCanvasLayout> update(World& world, glm::ivec2 screen, bool overlaysOnly = false);
};

} // namespace dr
