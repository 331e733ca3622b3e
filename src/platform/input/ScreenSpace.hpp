#pragma once
// ScreenSpace: the two pixel spaces of a window. Scripts, the recorder and UI listings speak in
// window pixels (origin at the top-left corner, y down), as a person reads a screenshot; dr::Input
// speaks in drawable pixels (origin at the bottom-left, y up). On a HiDPI display the drawable
// has more pixels than the window; a headless run has one virtual screen for both.
#include <glm/vec2.hpp>

namespace dr {

struct ScreenSpace {
  glm::ivec2 window{1280, 720};   // window size in window pixels, each > 0
  glm::ivec2 drawable{1280, 720}; // drawable size in pixels, each > 0

  // A virtual screen with one pixel per window pixel (headless runs).
  static ScreenSpace square(glm::ivec2 size) { return {size, size}; }

  glm::vec2 scale() const {
    return {static_cast<float>(drawable.x) / static_cast<float>(window.x),
            static_cast<float>(drawable.y) / static_cast<float>(window.y)};
  }
  // Window pixels (top-left origin) to drawable pixels (bottom-left origin).
  glm::vec2 toDrawable(glm::vec2 w) const {
    const glm::vec2 s = scale();
    return {w.x * s.x, static_cast<float>(drawable.y) - w.y * s.y};
  }
  // Drawable pixels (bottom-left origin) to window pixels (top-left origin).
  glm::vec2 toWindow(glm::vec2 d) const {
    const glm::vec2 s = scale();
    return {d.x / s.x, (static_cast<float>(drawable.y) - d.y) / s.y};
  }
};

} // namespace dr
