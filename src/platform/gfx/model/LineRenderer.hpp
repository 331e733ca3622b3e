#pragma once
// LineRenderer: a ribbon through a list of points, facing the camera (laser beams, aim lines).
// Points are in world space, or in the object's own space when useWorldSpace is false. The drawn
// width runs from startWidth to endWidth along the line, times widthMultiplier; a width of 0 or
// less draws nothing.
//
// Hooks: none; the renderer reads every active, enabled LineRenderer each frame.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/gfx/model/Material.hpp"

#include <memory>
#include <vector>

namespace dr {

class LineRenderer : public Component {
public:
  bool useWorldSpace = true;
  float startWidth = 1;      // units, >= 0
  float endWidth = 1;        // units, >= 0
  float widthMultiplier = 1; // scales both widths
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  // Optional material: its colour tints the line, its "_Emission" brightens it and its shader
  // picks additive or blended drawing (blended when null).
  std::shared_ptr<Material> sharedMaterial;

  // The drawn width at the start and the end (the widths times the multiplier).
  float currentStartWidth() const { return startWidth * widthMultiplier; }
  float currentEndWidth() const { return endWidth * widthMultiplier; }

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Grows with points at the origin, or drops the last points.
  void setPositionCount(int n);
  // Out-of-range indices are ignored (set) or read as the origin (get).
  void setPosition(int index, const Vec3& p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }

  // The points in world space.
  std::vector<Vec3> worldPositions() const;

private:
  std::vector<Vec3> points_{Vec3(0, 0, 0), Vec3(0, 0, 1)};
};

} // namespace dr
