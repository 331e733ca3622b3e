/*
 * Supplies glyph metrics and signed distance bitmaps from one of two sources: a font file read
 * through stb_truetype, or the strokes of stb_easy_font. Both give metrics in em with y up from
 * the baseline, and bitmaps in pixels with the top row first, so a caller can use either through
 * FontFace. loadFile returns null when it cannot produce a face and does not fall back by itself;
 * builtin needs no file.
 */
#include "platform/ui/FontFace.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace dr {
namespace {

// A face over a font file's bytes. info_ points into data_ rather than copying it, so the buffer
// must stay unchanged for as long as the face is used. init has to succeed before the other
// methods are called.
class TrueTypeFace final : public FontFace {
public:
  bool init(std::vector<unsigned char> data) {
    data_ = std::move(data);
    // Index 0 takes the first font when the file is a collection; a negative offset means the data
    // is not a font stb recognises.
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) return false;
    // The scale for an em of one pixel turns font units into em: with 2048 units per em, an
    // advance of 1024 becomes 0.5.
    unit_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    int a, d, g;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    ascent_ = a * unit_;
    descent_ = d * unit_;
    lineGap_ = g * unit_;
    return unit_ > 0;
  }

  bool isBuiltin() const override { return false; }
  float ascent() const override { return ascent_; }
  float descent() const override { return descent_; }
  float lineGap() const override { return lineGap_; }
  // Glyph index 0 is the font's "missing character" shape, so it counts as not having the glyph,
  // though glyph() and sdf() still measure and draw it.
  bool hasGlyph(uint32_t cp) const override { return stbtt_FindGlyphIndex(&info_, static_cast<int>(cp)) != 0; }

  GlyphMetrics glyph(uint32_t cp) const override {
    const int g = stbtt_FindGlyphIndex(&info_, static_cast<int>(cp));
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&info_, g, &adv, &lsb);
    GlyphMetrics m;
    m.advance = adv * unit_;
    int x0, y0, x1, y1;
    // A glyph without an outline, such as a space, has no box; its advance still counts.
    if (stbtt_GetGlyphBox(&info_, g, &x0, &y0, &x1, &y1)) {
      m.x0 = x0 * unit_;
      m.y0 = y0 * unit_;
      m.x1 = x1 * unit_;
      m.y1 = y1 * unit_;
    }
    return m;
  }

  float kerning(uint32_t left, uint32_t right) const override {
    return stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(left), static_cast<int>(right)) * unit_;
  }

  SdfBitmap sdf(uint32_t cp, float pixelsPerEm, int padding, uint8_t onEdge) const override {
    SdfBitmap out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_, pixelsPerEm);
    // Chosen so the value falls from onEdge at the outline to 0 at the padding's outer edge: with
    // onEdge 128 and padding 8 it drops 16 per pixel. padding must be above 0.
    const float distScale = static_cast<float>(onEdge) / static_cast<float>(padding);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const int g = stbtt_FindGlyphIndex(&info_, static_cast<int>(cp));
    unsigned char* px = stbtt_GetGlyphSDF(&info_, scale, g, padding, onEdge, distScale, &w, &h, &xoff, &yoff);
    if (!px) return out;
    out.width = w;
    out.height = h;
    out.originX = static_cast<float>(xoff);
    // stb gives the top edge with y down, while originY is the bottom edge with y up. A top of -20
    // and a height of 26 give -6, which is 6 pixels below the baseline.
    out.originY = static_cast<float>(-(yoff + h));
    out.pixels.assign(px, px + static_cast<size_t>(w) * h);
    // stb allocated the pixels, so they go back through its own call once copied.
    stbtt_FreeSDF(px, nullptr);
    return out;
  }

private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float unit_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// The stand-in when no font file is found: stb_easy_font's stroke glyphs (ASCII only), made of
// axis-aligned quads on a grid where capitals are 7 cells tall and the line is 12.
class BuiltinFace final : public FontFace {
public:
  explicit BuiltinFace(bool bold) : bold_(bold) {}
  static constexpr float kCell = 1.0f / 10.0f; // em per grid cell
  static constexpr float kBaseline = 7;        // grid rows above the baseline (y down in the grid)

  bool isBuiltin() const override { return true; }
  // Together with descent and line gap this makes 0.8 + 0.3 + 0.1 = 1.2 em, the 12 grid rows of a
  // line at 0.1 em each.
  float ascent() const override { return 0.8f; }
  float descent() const override { return -0.3f; }
  float lineGap() const override { return 0.1f; }
  bool hasGlyph(uint32_t cp) const override { return cp >= 32 && cp < 127; }

  GlyphMetrics glyph(uint32_t cp) const override {
    GlyphMetrics m;
    // Other characters are measured as a question mark, and sdf() swaps them the same way so that
    // box and picture agree.
    if (!hasGlyph(cp)) cp = '?';
    char s[2] = {static_cast<char>(cp), 0};
    // Bold gets one more cell of advance, which leaves room for the 0.6 cell that quadsOf adds to
    // each stroke.
    m.advance = (stb_easy_font_width(s) + (bold_ ? 1 : 0)) * kCell;
    const auto quads = quadsOf(cp);
    if (!quads.empty()) {
      // Starts inside out so the first quad sets all four edges. Without quads, as for a space,
      // the box is left untouched.
      m.x0 = m.y0 = 1e9f;
      m.x1 = m.y1 = -1e9f;
      for (const auto& q : quads) {
        m.x0 = std::min(m.x0, q[0] * kCell);
        m.x1 = std::max(m.x1, q[2] * kCell);
        // Flips the grid's y: row 7 lands on the baseline at 0 and row 0 at 0.7 em, so a quad's
        // lower edge q[3] gives the smaller y.
        m.y0 = std::min(m.y0, (kBaseline - q[3]) * kCell);
        m.y1 = std::max(m.y1, (kBaseline - q[1]) * kCell);
      }
    }
    return m;
  }

  float kerning(uint32_t, uint32_t) const override { return 0; }

  SdfBitmap sdf(uint32_t cp, float pixelsPerEm, int padding, uint8_t onEdge) const override {
    SdfBitmap out;
    if (!hasGlyph(cp)) cp = '?';
    const auto quads = quadsOf(cp);
    if (quads.empty()) return out;
    const GlyphMetrics m = glyph(cp);
    const float px = pixelsPerEm;
    // Edges are rounded outwards before padding, so no part of a stroke is cut off: a top at 0.7
    // em and 32 pixels per em is 22.4, which becomes 23 plus the padding.
    const int x0 = static_cast<int>(std::floor(m.x0 * px)) - padding;
    const int y0 = static_cast<int>(std::floor(m.y0 * px)) - padding;
    const int x1 = static_cast<int>(std::ceil(m.x1 * px)) + padding;
    const int y1 = static_cast<int>(std::ceil(m.y1 * px)) + padding;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.originX = static_cast<float>(x0);
    out.originY = static_cast<float>(y0);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    const float distScale = static_cast<float>(onEdge) / static_cast<float>(padding);
    for (int row = 0; row < out.height; ++row)
      for (int col = 0; col < out.width; ++col) {
        // Pixel centre in em, y up; signed distance to the union of the quads.
        const float x = (x0 + col + 0.5f) / px, y = (y1 - row - 0.5f) / px;
        float d = 1e9f;
        for (const auto& q : quads) {
          const float qx0 = q[0] * kCell, qx1 = q[2] * kCell;
          const float qy0 = (kBaseline - q[3]) * kCell, qy1 = (kBaseline - q[1]) * kCell;
          const float cx = (qx0 + qx1) / 2, cy = (qy0 + qy1) / 2;
          // dx and dy are distances past the quad's sides, negative between them. Outside, the
          // hypot term measures to the nearest side or corner; inside it is 0 and the larger of
          // the two negatives remains. The smallest result over the quads stands for their union.
          const float dx = std::abs(x - cx) - (qx1 - qx0) / 2, dy = std::abs(y - cy) - (qy1 - qy0) / 2;
          const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
          d = std::min(d, outside + std::min(std::max(dx, dy), 0.0f));
        }
        // Turns em into pixels and then into the byte scale: with onEdge 128 and padding 4, a
        // point 2 pixels outside gives 128 - 2 * 32 = 64. Values past either end are clamped so
        // the cast to a byte cannot wrap.
        const float v = onEdge - d * px * distScale;
        out.pixels[static_cast<size_t>(row) * out.width + col] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
      }
    return out;
  }

private:
  // The glyph's quads as (x0, y0, x1, y1) in grid cells, y down from the top of the line.
  std::vector<std::array<float, 4>> quadsOf(uint32_t cp) const {
    char s[2] = {static_cast<char>(cp), 0};
    // Each vertex takes 16 bytes (three floats and a colour) and each quad four of them, so this
    // holds 64 quads for a single character.
    std::vector<char> buf(4096);
    const int n = stb_easy_font_print(0, 0, s, nullptr, buf.data(), static_cast<int>(buf.size()));
    std::vector<std::array<float, 4>> quads;
    for (int i = 0; i < n; ++i) {
      const float* v0 = reinterpret_cast<const float*>(buf.data() + (i * 4 + 0) * 16);
      const float* v2 = reinterpret_cast<const float*>(buf.data() + (i * 4 + 2) * 16);
      // Vertices 0 and 2 are opposite corners, so their minima and maxima give the whole
      // rectangle.
      std::array<float, 4> q{std::min(v0[0], v2[0]), std::min(v0[1], v2[1]), std::max(v0[0], v2[0]),
                             std::max(v0[1], v2[1])};
      if (bold_) q[2] += 0.6f; // a heavier stroke for the bold stand-in
      quads.push_back(q);
    }
    return quads;
  }

  bool bold_;
};

} // namespace

std::unique_ptr<FontFace> FontFace::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A TrueType file opens with a 12-byte header, so anything shorter cannot be a font, and an
  // empty buffer never reaches stb.
  if (data.size() < 12) return nullptr;
  auto face = std::make_unique<TrueTypeFace>();
  if (!face->init(std::move(data))) return nullptr;
  return face;
}

std::unique_ptr<FontFace> FontFace::builtin(bool bold) { return std::make_unique<BuiltinFace>(bold); }

} // namespace dr
