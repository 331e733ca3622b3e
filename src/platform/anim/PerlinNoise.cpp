#include "platform/anim/PerlinNoise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace dr {

namespace {

// A fixed permutation of 0..255 made once from a small integer hash, doubled to skip wrapping.
struct Permutation {
  std::array<uint8_t, 512> p{};
  Permutation() {
    std::array<uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
    uint32_t s = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) { // Fisher-Yates with a xorshift stream
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      std::swap(base[i], base[s % static_cast<uint32_t>(i + 1)]);
    }
    for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
  }
};

const Permutation& perm() {
  static const Permutation table;
  return table;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Unit gradients at 256 evenly spread angles. Many directions (rather than the usual eight) keep
// neighbouring whole-number rows distinct: on such a row only the gradients' x parts count.
struct Gradients {
  std::array<float, 256> x{}, y{};
  Gradients() {
    for (int i = 0; i < 256; ++i) {
      const double a = (i + 0.5) * 6.283185307179586 / 256.0;
      x[i] = static_cast<float>(std::cos(a));
      y[i] = static_cast<float>(std::sin(a));
    }
  }
};

const Gradients& gradients() {
  static const Gradients table;
  return table;
}

float grad(uint8_t hash, float x, float y) { return gradients().x[hash] * x + gradients().y[hash] * y; }

} // namespace

float perlinNoise(float x, float y) {
  const auto& p = perm().p;
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
  const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const float u = fade(dx), v = fade(dy);
  const int a = p[xi] + yi, b = p[xi + 1] + yi;
  const float n00 = grad(p[a], dx, dy);
  const float n10 = grad(p[b], dx - 1, dy);
  const float n01 = grad(p[a + 1], dx, dy - 1);
  const float n11 = grad(p[b + 1], dx - 1, dy - 1);
  const float nx0 = n00 + u * (n10 - n00);
  const float nx1 = n01 + u * (n11 - n01);
  const float n = nx0 + v * (nx1 - nx0);
  // With unit gradients |n| stays below sqrt(1/2); scale that span onto [0, 1].
  return std::clamp(0.5f + n * 0.70710678f, 0.0f, 1.0f);
}

} // namespace dr
