#pragma once
// Where a screen piece sits in its parent, in canvas units of the 1920 x 1080 layout: its size
// and the position of its pivot measured from an anchor point of the parent. Written with
// designated initialisers: {.pos = {0, -100}, .size = {620, 54}, .anchor = kTop}.
#include "platform/core/Math.hpp"

namespace dr {
class RectTransform;
}

namespace scenes::kit {

inline constexpr dr::Vec2 kCentre{0.5f, 0.5f};
inline constexpr dr::Vec2 kTop{0.5f, 1};
inline constexpr dr::Vec2 kLeft{0, 0.5f};

struct Place {
  dr::Vec2 pos{0, 0};        // of the pivot, from the anchor
  dr::Vec2 size{100, 100};   // stretched: what the piece adds to the parent's size (negative insets)
  dr::Vec2 anchor = kCentre; // fraction of the parent
  dr::Vec2 pivot = kCentre;  // fraction of the piece
  bool stretched = false;    // spans the whole parent
};

// The whole parent, inset on every side.
inline Place fill(float inset = 0) { return {.size = {-2 * inset, -2 * inset}, .stretched = true}; }

// Applies a place to a rect transform.
void applyPlace(dr::RectTransform& rt, const Place& p);

} // namespace scenes::kit
