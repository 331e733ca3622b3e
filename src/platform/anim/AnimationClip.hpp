#pragma once
// A clip: a length, a loop flag, keyframed part transforms and events. Part keys are joined
// linearly (positions) and spherically (rotations); before the first key and after the last the
// part holds that key. An event calls the named operation on every component of the animator's
// object when the playhead passes its time.
#include "platform/anim/Pose.hpp"
#include "platform/core/Math.hpp"

#include <string>
#include <vector>

namespace dr {

struct PartKey {
  float time = 0;            // seconds from the clip's start
  Vec3 position{0, 0, 0};    // local offset from the part's rest placement
  Quat rotation{1, 0, 0, 0}; // local rotation
  // A key from Euler angles in degrees (see eulerToQuat).
  static PartKey at(float time, Vec3 position, Vec3 eulerDegrees = {0, 0, 0});
};

struct PartCurve {
  std::string part;          // "body", "head", "armL", "armR", "legL", "legR", "gun", ...
  std::vector<PartKey> keys; // sorted by time
};

struct ClipEvent {
  float time = 0; // seconds from the clip's start, in [0, length]
  std::string op; // operation called by name on the animator's object
};

struct AnimationClip {
  std::string name;
  float length = 1; // seconds, > 0
  bool loop = true;
  std::vector<PartCurve> parts;
  std::vector<ClipEvent> events; // any order

  // The transform of one curve at `time` seconds (wrapped when looping, else clamped).
  static PartTransform sample(const PartCurve& curve, float time);
};

} // namespace dr
