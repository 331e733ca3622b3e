/*
 * Builds keys from Euler angles and samples a curve by blending the two keys around the requested
 * time.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>

namespace dr {

PartKey PartKey::at(float time, Vec3 position, Vec3 eulerDegrees) {
  return {time, position, eulerToQuat(eulerDegrees)};
}

PartTransform AnimationClip::sample(const PartCurve& curve, float time) {
  const auto& k = curve.keys;
  if (k.empty()) return {};
  if (time <= k.front().time) return {k.front().position, k.front().rotation};
  if (time >= k.back().time) return {k.back().position, k.back().rotation};
  // The end checks above guarantee a key on both sides. Time 1.5 between keys at 1 and 2 gives s =
  // 0.5.
  auto it = std::upper_bound(k.begin(), k.end(), time, [](float t, const PartKey& key) { return t < key.time; });
  const PartKey& b = *it;
  const PartKey& a = *(it - 1);
  const float span = b.time - a.time;
  const float s = span > 0 ? (time - a.time) / span : 1.0f;
  return {a.position + (b.position - a.position) * s, slerp(a.rotation, b.rotation, s)};
}

} // namespace dr
