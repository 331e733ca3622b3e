#pragma once
// RectTransform: the 2D placement of a UI element inside its parent's rect. Anchors are fractions
// of the parent rect; the anchored position moves the pivot away from the anchors' reference
// point; the size delta is what the element adds to the anchors' span (its size when both anchors
// coincide). Local scale (x, y) and the rotation about z come from the object's Transform, and
// its local position (x, y) adds to the anchored position, so code that moves a UI object's
// transform moves it on its canvas too.
//
// Hooks: none. The UI layout (UiLayout) writes the computed rect and the local-to-canvas matrix
// once per layout pass; drawing and pointer hit tests read them. Units are canvas units
// (reference pixels of the canvas's reference resolution).
#include "platform/core/Component.hpp"
#include "platform/ui/Rect.hpp"

#include <array>

namespace dr {

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f}; // fraction of the parent rect, each in [0, 1]
  Vec2 anchorMax{0.5f, 0.5f}; // fraction of the parent rect, >= anchorMin
  Vec2 pivot{0.5f, 0.5f};     // fraction of this rect that sits at the anchored position
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Both anchors at one point of the parent (the usual fixed-size element).
  void setAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Stretches over the whole parent rect, inset by nothing.
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // Computes this element's rect and matrix from its parent's (called by UiLayout).
  void layout(const Rect& parentRect, const glm::mat3& parentToCanvas);
  // Layout of a canvas root: the rect is given outright (the screen, or a world canvas's own size).
  void layoutAsRoot(const Rect& rect, const glm::mat3& toCanvas);

  // The rect in this element's own space, with the pivot at the origin (valid after layout).
  const Rect& rect() const { return rect_; }
  // Maps this element's own space to canvas space (includes scale and rotation).
  const glm::mat3& localToCanvas() const { return toCanvas_; }
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> canvasCorners() const;
  // Whether a canvas-space point lies inside the (possibly rotated) rect.
  bool containsCanvasPoint(Vec2 p) const;

private:
  Rect rect_;
  glm::mat3 toCanvas_{1.0f};
};

} // namespace dr
