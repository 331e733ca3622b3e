#pragma once
// Text layout: places the glyphs of (rich) text inside a rect. Breaks lines at "\n" and, when
// wrapping, at the last space that fits (a word longer than the line is broken between
// letters); aligns each line horizontally and the block vertically by one of nine anchors. With
// best fit the largest font size that fits the rect (wrapped) is chosen. Coordinates are the
// rect's own, origin at its bottom-left corner, y up; units are those of the font size.
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace dr {

class FontSet;

struct TextLayoutSettings {
  Vec2 size{100, 100}; // the rect to fill
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool truncate = false; // drop lines that do not fit the rect's height
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
  bool richText = true;
  Color color{1, 1, 1, 1};
  bool bold = false;
};

struct LaidGlyph {
  uint32_t codepoint = 0;
  bool bold = false;
  Vec2 pen{0, 0}; // baseline origin of the glyph
  Color color;
};

struct LaidLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;    // advance width of the line
  float baseline = 0; // y of the baseline
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs; // visible glyphs only (no spaces or breaks)
  std::vector<LaidLine> lines;
  float fontSize = 0; // the size used (differs from the setting with best fit)
  float height = 0;   // height of the laid-out block
};

class TextLayout {
public:
  static TextLayoutResult layout(std::string_view text, const TextLayoutSettings& settings, const FontSet& fonts);
  static TextLayoutResult layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                 const FontSet& fonts);
  // The settings a Text component lays out with inside a rect of `size`.
  static TextLayoutSettings settingsFor(const Text& text, Vec2 size);
  // The code points of a UTF-8 string; malformed bytes read as U+FFFD.
  static std::vector<uint32_t> decodeUtf8(std::string_view s);
};

} // namespace dr
