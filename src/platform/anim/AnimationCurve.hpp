#pragma once
// A curve of keyframes joined by cubic Hermite segments. Each key has a value and the slopes
// (value per unit of time) with which the curve arrives at it and leaves it. Outside the keys the
// curve holds the first or last key's value; an empty curve is 0 everywhere.
#include <vector>

namespace dr {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;  // slope arriving at this key
  float outTangent = 0; // slope leaving this key
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // Constant `value` over [t0, t1].
  static AnimationCurve constant(float t0, float t1, float value);
  // From (t0, v0) to (t1, v1) with flat ends (a smooth step).
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  void addKey(CurveKey key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  float evaluate(float time) const;

private:
  std::vector<CurveKey> keys_;
};

} // namespace dr
