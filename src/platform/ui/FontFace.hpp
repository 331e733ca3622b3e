#pragma once
// FontFace: glyph metrics and signed-distance glyph bitmaps of one font. Loaded from a TrueType
// file (stb_truetype), or the built-in tiny stroke font that stands in when no font file can be
// read. Metrics are for a size of one unit per em; multiply by the font size.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dr {

struct GlyphMetrics {
  float advance = 0;                    // pen advance, units per em
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // ink box relative to the pen on the baseline, y up
};

// A single-channel distance field: 255 deep inside, `onEdge` on the outline, 0 far outside.
struct SdfBitmap {
  int width = 0, height = 0;
  float originX = 0, originY = 0; // pen-relative position of the bitmap's bottom-left, pixels, y up
  std::vector<uint8_t> pixels;    // rows top to bottom
};

class FontFace {
public:
  virtual ~FontFace() = default;

  // Null when the file cannot be read or is not a font.
  static std::unique_ptr<FontFace> loadFile(const std::string& path);
  static std::unique_ptr<FontFace> builtin(bool bold = false);

  virtual bool isBuiltin() const = 0;
  virtual float ascent() const = 0;  // above the baseline, units per em (positive)
  virtual float descent() const = 0; // below the baseline, units per em (negative)
  virtual float lineGap() const = 0;
  float lineHeight() const { return ascent() - descent() + lineGap(); }
  virtual bool hasGlyph(uint32_t codepoint) const = 0;
  virtual GlyphMetrics glyph(uint32_t codepoint) const = 0;
  virtual float kerning(uint32_t left, uint32_t right) const = 0; // units per em
  // The glyph's distance field at `pixelsPerEm`, with `padding` pixels around the ink.
  virtual SdfBitmap sdf(uint32_t codepoint, float pixelsPerEm, int padding, uint8_t onEdge) const = 0;
};

} // namespace dr
