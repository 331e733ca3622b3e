#pragma once
// The game's one seeded random source (xoshiro256**). The same seed gives the same draws on
// every platform, so a seeded headless run replays exactly.
#include <cstdint>

namespace dr {

class Random {
public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint64_t nextU64();
  // A real in [a, b], both ends included.
  float range(float a, float b);
  // An integer from a to b, both ends included: drawn from the half-open range [a, b + 1).
  int rangeInclusive(int a, int b);
  // An integer in [a, b) (b excluded); returns a when b <= a.
  int rangeExclusive(int a, int b);
  // A uniform index in [0, n); 0 when n <= 0.
  int index(int n) { return rangeExclusive(0, n); }
  // True with probability p (p <= 0 never, p >= 1 always).
  bool chance(float p);
  // A real in [0, 1], both ends included.
  float value();

private:
  uint64_t state_[4]{};
  uint64_t seed_ = 1;
};

} // namespace dr
