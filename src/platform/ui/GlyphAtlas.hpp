#pragma once
// GlyphAtlas: the distance-field glyphs of both faces packed into one single-channel texture
// (printable ASCII, Latin-1 and a few symbols; other code points draw as '?'). Built on the CPU
// so that headless code can lay out and batch text; the renderer only uploads `pixels`.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dr {

class FontSet;

struct GlyphAtlasEntry {
  Vec2 uv0{0, 0}, uv1{0, 0};            // texture coordinates of the bitmap: uv0 bottom-left, uv1 top-right
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // quad relative to the pen, units per em, y up
};

class GlyphAtlas {
public:
  static constexpr float kPixelsPerEm = 40;       // distance fields are made at this size
  static constexpr int kPadding = 5;              // pixels of field around each glyph
  static constexpr uint8_t kOnEdge = 128;         // field value on the outline
  static constexpr float kPixelDistScale = 25.6f; // field units per pixel of distance

  explicit GlyphAtlas(const FontSet& fonts);
  static const GlyphAtlas& shared(); // for FontSet::shared()

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; } // rows bottom to top
  // The entry for a code point; unknown ones fall back to '?'. Null only for blank glyphs.
  const GlyphAtlasEntry* find(uint32_t codepoint, bool bold) const;
  const FontSet& fonts() const { return fonts_; }

private:
  const FontSet& fonts_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, GlyphAtlasEntry> entries_;
};

} // namespace dr
