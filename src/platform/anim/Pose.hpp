#pragma once
// A character's pose: one local offset and rotation per named part ("body", "head", "armL",
// "armR", "legL", "legR", "gun", ...), relative to the part's rest placement in the model. The
// animator writes it each time it advances; the renderer reads it. Parts no clip moves stay at
// rest (zero offset, no rotation).
#include "platform/core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dr {

struct PartTransform {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

struct Pose {
  std::vector<std::string> names; // the controller's part names, in its order
  std::vector<PartTransform> parts;

  // The part's transform, or null when the controller has no part of that name.
  const PartTransform* find(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &parts[i];
    return nullptr;
  }
};

} // namespace dr
