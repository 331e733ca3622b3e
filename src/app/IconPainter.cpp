#include "app/IconPainter.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <vector>

namespace app::icon {
namespace {

// A stroke from a to b with round ends: the hand is built of these.
struct Capsule {
  glm::vec2 a, b;
  float r;
};

// clang-format off
// The tile: a rounded square.
constexpr float kTileInset = 0.03f;  // margin around the tile, unit square
constexpr float kTileRadius = 0.19f; // corner radius
const glm::vec4 kTileTop{0.090f, 0.118f, 0.200f, 1.0f};    // blue-black, top of the tile
const glm::vec4 kTileBottom{0.035f, 0.043f, 0.078f, 1.0f}; // and bottom
// The glow behind the hand: a radial falloff, strongest at its centre.
const glm::vec2 kGlowCentre{0.50f, 0.84f};
constexpr float kGlowRadius = 0.78f;
const glm::vec4 kGlow{1.000f, 0.310f, 0.090f, 1.00f};      // red-orange; alpha at the centre
// The ground the hand breaks through.
const Capsule kGround{{0.05f, 0.93f}, {0.95f, 0.93f}, 0.11f};
const glm::vec4 kGroundColour{0.020f, 0.024f, 0.040f, 1.0f};
// The hand: pale, sickly green, with a dark outline so that it reads at 16 pixels.
const glm::vec4 kHand{0.690f, 0.780f, 0.580f, 1.0f};
const glm::vec4 kOutline{0.055f, 0.063f, 0.050f, 1.0f};
constexpr float kOutlineWidth = 0.028f;
const Capsule kHandShapes[] = {
  {{0.50f, 0.96f}, {0.50f, 0.66f}, 0.095f}, // wrist, from below the ground
  {{0.49f, 0.60f}, {0.51f, 0.51f}, 0.135f}, // palm
  {{0.38f, 0.45f}, {0.33f, 0.31f}, 0.040f}, // index finger, lower and upper joint
  {{0.33f, 0.31f}, {0.26f, 0.23f}, 0.032f},
  {{0.47f, 0.41f}, {0.46f, 0.24f}, 0.042f}, // middle finger
  {{0.46f, 0.24f}, {0.40f, 0.13f}, 0.033f},
  {{0.57f, 0.42f}, {0.60f, 0.27f}, 0.040f}, // ring finger
  {{0.60f, 0.27f}, {0.57f, 0.16f}, 0.032f},
  {{0.64f, 0.48f}, {0.71f, 0.36f}, 0.034f}, // little finger
  {{0.71f, 0.36f}, {0.71f, 0.27f}, 0.028f},
  {{0.38f, 0.60f}, {0.26f, 0.52f}, 0.042f}, // thumb
  {{0.26f, 0.52f}, {0.21f, 0.42f}, 0.034f},
};
// clang-format on

float capsuleDistance(glm::vec2 p, const Capsule& c) {
  const glm::vec2 ab = c.b - c.a;
  const float t = std::clamp(glm::dot(p - c.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (c.a + ab * t)) - c.r;
}

float handDistance(glm::vec2 p) {
  float d = 1e9f;
  for (const Capsule& c : kHandShapes) d = std::min(d, capsuleDistance(p, c));
  return d;
}

// Signed distance to the tile (a rounded square).
float tileDistance(glm::vec2 p) {
  const glm::vec2 half{0.5f - kTileInset - kTileRadius};
  const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - half;
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kTileRadius;
}

// How much of a pixel `px` wide a shape at signed distance d covers.
float coverage(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

// Paints `c` with extra opacity `a` over `dst` (straight alpha).
void over(glm::vec4& dst, glm::vec4 c, float a) {
  const float sa = c.a * a;
  const float outA = sa + dst.a * (1.0f - sa);
  if (outA <= 0.0f) return;
  const glm::vec3 rgb = (glm::vec3(c) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / outA;
  dst = glm::vec4(rgb, outA);
}

glm::vec4 shade(glm::vec2 p, float px) {
  glm::vec4 out{0.0f};
  const float tile = coverage(tileDistance(p), px);
  if (tile <= 0.0f) return out;
  // Everything but the tile is clipped to it; inside, each layer paints over the one before.
  glm::vec4 inside = glm::mix(kTileTop, kTileBottom, std::clamp(p.y, 0.0f, 1.0f));
  const float g = std::max(0.0f, 1.0f - glm::length(p - kGlowCentre) / kGlowRadius);
  over(inside, kGlow, g * g);
  over(inside, kGroundColour, coverage(capsuleDistance(p, kGround), px));
  const float hand = handDistance(p);
  over(inside, kOutline, coverage(hand - kOutlineWidth, px));
  over(inside, kHand, coverage(hand, px));
  inside.a *= tile;
  return inside;
}

std::string hex(glm::vec4 c) {
  char buf[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v * 512.0f);
  return buf;
}

std::string strokes(const Capsule* shapes, size_t n, float grow, glm::vec4 colour) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    const Capsule& c = shapes[i];
    s += "    <line x1=\"" + num(c.a.x) + "\" y1=\"" + num(c.a.y) + "\" x2=\"" + num(c.b.x) + "\" y2=\"" + num(c.b.y) +
         "\" stroke=\"" + hex(colour) + "\" stroke-width=\"" + num(2.0f * (c.r + grow)) + "\"/>\n";
  }
  return s;
}

} // namespace

dr::Pixels paint(int size) {
  assert(size >= 8 && size <= 4096);
  dr::Pixels out;
  out.width = out.height = size;
  out.rgba.resize(static_cast<size_t>(size) * size * 4);
  const float px = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Four samples a pixel smooth the glow's and the gradient's steps at the small sizes.
      glm::vec4 sum{0.0f};
      for (int s = 0; s < 4; ++s) {
        const glm::vec2 p{(x + 0.25f + 0.5f * (s & 1)) * px, (y + 0.25f + 0.5f * (s >> 1)) * px};
        const glm::vec4 c = shade(p, px);
        sum += glm::vec4(glm::vec3(c) * c.a, c.a);
      }
      sum /= 4.0f;
      const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      uint8_t* d = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
      d[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
    }
  return out;
}

std::string svg() {
  const float inset = kTileInset, side = 1.0f - 2.0f * kTileInset;
  const size_t handCount = sizeof kHandShapes / sizeof kHandShapes[0];
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
  s += "  <defs>\n";
  s += "    <clipPath id=\"tile\"><rect x=\"" + num(inset) + "\" y=\"" + num(inset) + "\" width=\"" + num(side) +
       "\" height=\"" + num(side) + "\" rx=\"" + num(kTileRadius) + "\"/></clipPath>\n";
  s += "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"512\" gradientUnits=\"userSpaceOnUse\">"
       "<stop offset=\"0\" stop-color=\"" +
       hex(kTileTop) + "\"/><stop offset=\"1\" stop-color=\"" + hex(kTileBottom) + "\"/></linearGradient>\n";
  // The bitmap's falloff is (1 - r/R)^2; a few stops follow that curve.
  s += "    <radialGradient id=\"glow\" cx=\"" + num(kGlowCentre.x) + "\" cy=\"" + num(kGlowCentre.y) + "\" r=\"" +
       num(kGlowRadius) + "\" gradientUnits=\"userSpaceOnUse\">";
  for (int i = 0; i <= 4; ++i) {
    const float t = static_cast<float>(i) / 4.0f;
    char op[16];
    std::snprintf(op, sizeof op, "%.3f", kGlow.a * (1.0f - t) * (1.0f - t));
    s += "<stop offset=\"" + std::to_string(t).substr(0, 4) + "\" stop-color=\"" + hex(kGlow) + "\" stop-opacity=\"" +
         op + "\"/>";
  }
  s += "</radialGradient>\n";
  s += "  </defs>\n";
  s += "  <g clip-path=\"url(#tile)\" stroke-linecap=\"round\">\n";
  s += "    <rect width=\"512\" height=\"512\" fill=\"url(#sky)\"/>\n";
  s += "    <rect width=\"512\" height=\"512\" fill=\"url(#glow)\"/>\n";
  s += strokes(&kGround, 1, 0.0f, kGroundColour);
  s += strokes(kHandShapes, handCount, kOutlineWidth, kOutline);
  s += strokes(kHandShapes, handCount, 0.0f, kHand);
  s += "  </g>\n</svg>\n";
  return s;
}

} // namespace app::icon
