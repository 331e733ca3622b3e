#pragma once
// UiDrawList: the UI's geometry for one frame, in as few batches as the content allows. Every
// vertex says which of two textures it samples (the picture atlas or the glyph atlas; the
// renderer draws each run of one kind with that kind's program), so a batch breaks only where the
// space changes: world-space canvases (positions in world units, drawn with the camera's
// view-projection) and the screen (positions in pixels, origin bottom-left).
#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace dr {

struct UiVertex {
  Vec3 position;
  Vec2 uv;
  uint8_t r, g, b, a;
  // 0 samples the picture atlas; 1 or more the glyph field. Above 1, the glyph has an outline
  // reaching (glyph - 1) field units past its edge, in the outline colour below, drawn under the
  // glyph by the same fragment.
  float glyph;
  uint8_t outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 0;
};

enum class UiSpace : uint8_t { World, Screen };

struct UiBatch {
  UiSpace space = UiSpace::Screen;
  uint32_t firstIndex = 0, indexCount = 0;
};

class UiDrawList {
public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;

  void clear();
  void setSpace(UiSpace space);
  // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and their uvs.
  // Skipped when neither its colour nor its outline shows.
  void addQuad(const Vec3 (&p)[4], const Vec2 (&uv)[4], const Color& c, float glyph = 0,
               const Color& outline = {0, 0, 0, 0});
  // A triangle (fills, fans and clipped shapes).
  void addTriangle(const Vec3 (&p)[3], const Vec2 (&uv)[3], const Color& c, float glyph = 0,
                   const Color& outline = {0, 0, 0, 0});
  size_t quadCount() const { return indices.size() / 6; }
};

} // namespace dr
