#include "platform/core/Random.hpp"

namespace dr {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : state_) s = splitmix(x);
}

uint64_t Random::nextU64() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 are reachable.
  return static_cast<float>(nextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
  float v = a + (b - a) * value();
  return v; // value() is exactly 0 or 1 at the ends, so a and b themselves come out
}

int Random::rangeExclusive(int a, int b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Multiply-shift with rejection: unbiased for any span.
  uint32_t limit = static_cast<uint32_t>(0u - span) % span;
  for (;;) {
    uint64_t m = (nextU64() >> 32) * span;
    if (static_cast<uint32_t>(m) >= limit) return static_cast<int>(a + static_cast<int64_t>(m >> 32));
  }
}

int Random::rangeInclusive(int a, int b) {
  if (b < a) return a;
  return rangeExclusive(a, b + 1);
}

bool Random::chance(float p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return value() < p;
}

} // namespace dr
