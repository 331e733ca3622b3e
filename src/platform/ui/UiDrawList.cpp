/*
 * Gathers quads and triangles into one vertex and one index array, split into batches that each
 * cover a consecutive run of indices in one space, so that shapes keep the order they were added
 * in.
 */
#include "platform/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

namespace dr {
namespace {

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, 1.7 gives 255.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

UiVertex vertex(const Vec3& p, const Vec2& uv, const Color& c, float glyph, const Color& o) {
  return {p,     uv,           channel(c.r), channel(c.g), channel(c.b), channel(c.a),
          glyph, channel(o.r), channel(o.g), channel(o.b), channel(o.a)};
}

} // namespace

void UiDrawList::clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UiDrawList::setSpace(UiSpace space) {
  if (!batches.empty() && batches.back().space == space) return;
  // A batch that got no shapes is switched to the new space, so no empty batch stays before it.
  if (!batches.empty() && batches.back().indexCount == 0) {
    batches.back().space = space;
    return;
  }
  batches.push_back({space, static_cast<uint32_t>(indices.size()), 0});
}

void UiDrawList::addQuad(const Vec3 (&p)[4], const Vec2 (&uv)[4], const Color& c, float glyph, const Color& outline) {
  if (c.a <= 0 && outline.a <= 0) return;
  if (batches.empty()) setSpace(UiSpace::Screen);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(vertex(p[i], uv[i], c, glyph, outline));
  // Both triangles share the diagonal from corner 0 to 2; with base 8 the indices are 8, 9, 10, 8,
  // 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  batches.back().indexCount += 6;
}

void UiDrawList::addTriangle(const Vec3 (&p)[3], const Vec2 (&uv)[3], const Color& c, float glyph,
                             const Color& outline) {
  if (c.a <= 0 && outline.a <= 0) return;
  if (batches.empty()) setSpace(UiSpace::Screen);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 3; ++i) vertices.push_back(vertex(p[i], uv[i], c, glyph, outline));
  for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
  batches.back().indexCount += 3;
}

} // namespace dr
