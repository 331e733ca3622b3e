/*
 * Renders a fixed character set in both faces to distance fields, packs the bitmaps in rows and
 * records where each one landed. The constructor places everything before it copies anything,
 * because texture coordinates need the final height. find() looks entries up with the same key()
 * they were stored under.
 */
#include "platform/ui/GlyphAtlas.hpp"

#include "platform/ui/FontSet.hpp"

#include <algorithm>

namespace dr {
namespace {

// The lowest bit holds the weight: 'A' (65) gives 130 regular and 131 bold.
uint64_t key(uint32_t cp, bool bold) { return (static_cast<uint64_t>(cp) << 1) | (bold ? 1u : 0u); }

std::vector<uint32_t> charset() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  // Starts at 160 because 127 to 159 are control codes.
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2022u, 0x2026u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0x2715u, 0x221Eu})
    cps.push_back(c);
  return cps;
}

} // namespace

// Keeps a reference, so `fonts` must outlive the atlas.
GlyphAtlas::GlyphAtlas(const FontSet& fonts) : fonts_(fonts) {
  struct Pending {
    uint64_t key;
    SdfBitmap bmp;
  };
  std::vector<Pending> glyphs;
  for (bool bold : {false, true}) {
    const FontFace& face = fonts.face(bold);
    for (uint32_t cp : charset()) {
      // '?' is taken even from a face that lacks it, since find() falls back to it.
      if (!face.hasGlyph(cp) && cp != '?') continue;
      glyphs.push_back({key(cp, bold), face.sdf(cp, kPixelsPerEm, kPadding, kOnEdge)});
    }
  }
  // Shelf packing, tallest first, into a 1024-wide texture grown to the needed height.
  std::vector<size_t> order(glyphs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return glyphs[a].bmp.height > glyphs[b].bmp.height; });
  width_ = 1024;
  struct Slot {
    int x, y;
  };
  std::vector<Slot> slots(glyphs.size());
  int x = 1, y = 1, shelf = 0;
  for (size_t i : order) {
    const SdfBitmap& b = glyphs[i].bmp;
    // Blank glyphs take no space but still get an entry below.
    if (b.width == 0) continue;
    if (x + b.width + 1 > width_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    slots[i] = {x, y};
    x += b.width + 1;
    shelf = std::max(shelf, b.height);
  }
  height_ = 1;
  while (height_ < y + shelf + 1) height_ *= 2;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);

  for (size_t i = 0; i < glyphs.size(); ++i) {
    const SdfBitmap& b = glyphs[i].bmp;
    GlyphAtlasEntry e;
    if (b.width > 0) {
      const Slot s = slots[i];
      for (int r = 0; r < b.height; ++r) // bitmap rows run top-down, the texture's bottom-up
        std::copy_n(&b.pixels[static_cast<size_t>(r) * b.width], b.width,
                    &pixels_[static_cast<size_t>(s.y + b.height - 1 - r) * width_ + s.x]);
      e.uv0 = {static_cast<float>(s.x) / width_, static_cast<float>(s.y) / height_};
      e.uv1 = {static_cast<float>(s.x + b.width) / width_, static_cast<float>(s.y + b.height) / height_};
      // Pixels become em units: an origin 10 pixels left of the pen gives -10 / 40 = -0.25.
      e.x0 = b.originX / kPixelsPerEm;
      e.y0 = b.originY / kPixelsPerEm;
      e.x1 = (b.originX + b.width) / kPixelsPerEm;
      e.y1 = (b.originY + b.height) / kPixelsPerEm;
    }
    entries_.emplace(glyphs[i].key, e);
  }
}

const GlyphAtlas& GlyphAtlas::shared() {
  static const GlyphAtlas atlas(FontSet::shared());
  return atlas;
}

const GlyphAtlasEntry* GlyphAtlas::find(uint32_t cp, bool bold) const {
  auto it = entries_.find(key(cp, bold));
  if (it == entries_.end()) it = entries_.find(key('?', bold));
  // A blank glyph's entry kept its default, equal corners.
  if (it == entries_.end() || it->second.uv1 == it->second.uv0) return nullptr;
  return &it->second;
}

} // namespace dr
