#pragma once
// RectMask: clips what its object's descendants draw to its own rect, and lets the pointer reach
// them only inside it (the viewport of a scroll list). The clip is the box around the rect on the
// canvas, so a turned mask clips to the upright box that holds it. Masks inside masks clip to
// their overlap. The mask's own graphics are not clipped.
//
// Hooks: none. Read by the UI renderer (UiDrawBuilder) and the pointer system (UiSystem).
#include "platform/core/Component.hpp"
#include "platform/ui/Rect.hpp"

namespace dr {

class SceneObject;

class RectMask : public Component {
public:
  // The clip in canvas units (valid after layout); an empty rect without a RectTransform.
  Rect canvasClip() const;

  // Whether a canvas point lies inside every enabled mask above `element` (its ancestors up to
  // the canvas; the element's own mask does not count).
  static bool insideMasks(const SceneObject& element, Vec2 canvasPoint);
};

// The overlap of two rects (an empty rect at a's corner when they do not meet).
Rect intersect(const Rect& a, const Rect& b);

} // namespace dr
