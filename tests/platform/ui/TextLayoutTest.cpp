/*
 * Checks how text becomes placed glyphs and lines: alignment, wrapping, spacing, truncation, best
 * fit, coloured tags, UTF-8 decoding and the built-in face. Expected positions are mostly worked
 * out from a reference layout or from the font's own metrics, so few numbers depend on the exact
 * glyph widths. Heights count upwards from the bottom of the box, so later lines have smaller
 * baselines.
 */
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/FontSet.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

const FontSet& fonts() { return FontSet::shared(); }

// Fields not set here keep their defaults, and the tests rely on these: wrapping is on and line
// spacing is 1.
TextLayoutSettings box(Vec2 size, float fontSize, TextAnchor a = TextAnchor::UpperLeft) {
  TextLayoutSettings s;
  s.size = size;
  s.fontSize = fontSize;
  s.alignment = a;
  return s;
}

// Spaces leave no glyph, so "aaa bbb" reads back as "aaabbb". The cast to char suits ASCII text
// only.
std::string lineText(const TextLayoutResult& r, size_t line) {
  std::string s;
  const LaidLine& l = r.lines[line];
  for (size_t i = 0; i < l.glyphCount; ++i) s += static_cast<char>(r.glyphs[l.firstGlyph + i].codepoint);
  return s;
}

TEST(TextLayoutFonts, RealFontIsLoaded) {
  // The rest of this file measures with DejaVu; the package is part of the set-up.
  EXPECT_FALSE(fonts().regular().isBuiltin());
  EXPECT_FALSE(fonts().bold().isBuiltin());
  EXPECT_GT(fonts().bold().glyph('W').advance, fonts().regular().glyph('W').advance * 0.99f);
}

TEST(TextLayoutAlign, NineAnchorsPlaceTheBlock) {
  const Vec2 size{400, 200};
  const float fs = 20;
  const TextLayoutResult ref = TextLayout::layout("Hi", box(size, fs), fonts());
  const float w = ref.lines[0].width, h = ref.height;
  ASSERT_GT(w, 0);
  // The anchors count row by row from the upper left, so a % 3 is the column and a / 3 the row.
  // Anchor 5 is column 2 and row 1: x is 400 - w, and the block's top is half the spare height
  // below the box's top. Reordering the enum would break this.
  for (int a = 0; a < 9; ++a) {
    const auto anchor = static_cast<TextAnchor>(a);
    const TextLayoutResult r = TextLayout::layout("Hi", box(size, fs, anchor), fonts());
    const float expectX = (a % 3) * (size.x - w) / 2;
    const float top = size.y - (a / 3) * (size.y - h) / 2;
    const float expectBaseline = top - fonts().regular().ascent() * fs;
    EXPECT_NEAR(r.glyphs[0].pen.x, expectX, 1e-3) << "anchor " << a;
    EXPECT_NEAR(r.lines[0].baseline, expectBaseline, 1e-3) << "anchor " << a;
  }
}

TEST(TextLayoutAlign, EachLineIsCentredOnItsOwn) {
  const TextLayoutResult r =
      TextLayout::layout("wide line here\nab", box({400, 200}, 20, TextAnchor::MiddleCenter), fonts());
  ASSERT_EQ(r.lines.size(), 2u);
  // Each line is centred by its own width; centring the block as a whole would leave "ab" starting
  // level with the longer line.
  for (const LaidLine& l : r.lines) EXPECT_NEAR(r.glyphs[l.firstGlyph].pen.x, (400 - l.width) / 2, 1e-3);
}

TEST(TextLayoutWrap, BreaksAtTheLastSpaceThatFits) {
  // Measured in a box wide enough not to wrap. The extra unit added to this width below keeps
  // rounding from pushing "bbb" to the next line.
  const float one = TextLayout::layout("aaa bbb", box({1000, 100}, 20), fonts()).lines[0].width;
  // Room for "aaa bbb" but not for "aaa bbb ccc".
  const TextLayoutResult r = TextLayout::layout("aaa bbb ccc", box({one + 1, 300}, 20), fonts());
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(lineText(r, 0), "aaabbb");
  EXPECT_EQ(lineText(r, 1), "ccc");
  EXPECT_NEAR(r.lines[0].width, one, 1e-3) << "the trailing space is not counted";
  EXPECT_NEAR(r.glyphs[r.lines[1].firstGlyph].pen.x, 0, 1e-3);
}

TEST(TextLayoutWrap, OverflowKeepsOneLineAndBreaksStillSplit) {
  TextLayoutSettings s = box({30, 300}, 20);
  // The box is only 30 wide, so with wrapping on the first line would be split; the written line
  // break still counts.
  s.wrap = false;
  const TextLayoutResult r = TextLayout::layout("aaa bbb ccc\nddd", s, fonts());
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(lineText(r, 0), "aaabbbccc");
}

TEST(TextLayoutWrap, AWordWiderThanTheLineBreaksBetweenLetters) {
  const TextLayoutResult r = TextLayout::layout("WWWWWWWW", box({50, 500}, 20), fonts());
  ASSERT_GT(r.lines.size(), 1u);
  size_t total = 0;
  for (const LaidLine& l : r.lines) {
    EXPECT_LE(l.width, 50 + 1e-3);
    EXPECT_GE(l.glyphCount, 1u);
    total += l.glyphCount;
  }
  // The glyphs over all lines add up to the eight letters, so none is lost or repeated at a break.
  EXPECT_EQ(total, 8u);
}

TEST(TextLayoutLines, SpacingAndBreaks) {
  TextLayoutSettings s = box({400, 400}, 20);
  const TextLayoutResult single = TextLayout::layout("a\nb", s, fonts());
  s.lineSpacing = 2;
  const TextLayoutResult twice = TextLayout::layout("a\nb", s, fonts());
  // The upper line has the larger baseline, so the gap is positive.
  const float gap1 = single.lines[0].baseline - single.lines[1].baseline;
  const float gap2 = twice.lines[0].baseline - twice.lines[1].baseline;
  EXPECT_NEAR(gap1, fonts().regular().lineHeight() * 20, 1e-3);
  EXPECT_NEAR(gap2, 2 * gap1, 1e-3);
  EXPECT_EQ(TextLayout::layout("a\n\nb", s, fonts()).lines.size(), 3u) << "an empty line still takes its place";
}

TEST(TextLayoutLines, TruncateDropsLinesBelowTheRect) {
  TextLayoutSettings s = box({400, 50}, 20);
  s.truncate = true;
  const TextLayoutResult r = TextLayout::layout("one\ntwo\nthree\nfour", s, fonts());
  ASSERT_GE(r.lines.size(), 1u);
  EXPECT_LT(r.lines.size(), 4u);
  EXPECT_LE(r.height, 50 + 1e-3);
  // The first line gets no exception: when it does not fit, nothing is laid out.
  s.size.y = 5; // not even one line fits
  EXPECT_TRUE(TextLayout::layout("one", s, fonts()).glyphs.empty());
}

TEST(TextLayoutBestFit, PicksTheLargestSizeThatFits) {
  TextLayoutSettings s = box({200, 60}, 14);
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 80;
  const TextLayoutResult r = TextLayout::layout("complete day 15", s, fonts());
  // The fontSize of 14 given above is not a limit here; the size is sought between minSize and
  // maxSize.
  EXPECT_GT(r.fontSize, 14);
  EXPECT_LT(r.fontSize, 80);
  for (const LaidLine& l : r.lines) EXPECT_LE(l.width, 200 + 1e-3);
  EXPECT_LE(r.height, 60 + 1e-3);
  // One size larger no longer fits.
  TextLayoutSettings bigger = s;
  bigger.bestFit = false;
  bigger.fontSize = r.fontSize + 1;
  const TextLayoutResult over = TextLayout::layout("complete day 15", bigger, fonts());
  // Wrapping is still on, so text that is too large may show it by a further line, and so by
  // height, as well as by width.
  bool overflows = over.height > 60;
  for (const LaidLine& l : over.lines) overflows |= l.width > 200;
  EXPECT_TRUE(overflows);
}

TEST(TextLayoutBestFit, FallsBackToTheMinimumWhenNothingFits) {
  TextLayoutSettings s = box({10, 5}, 14);
  s.bestFit = true;
  s.minSize = 9;
  s.maxSize = 40;
  // The result is minSize even though the text still overflows the box at 9.
  EXPECT_EQ(TextLayout::layout("far too long for this", s, fonts()).fontSize, 9);
}

TEST(TextLayoutRich, TagsTakeNoRoomAndColourTheirGlyphs) {
  const TextLayoutResult tagged = TextLayout::layout("<color=#00FF0C>10%</color> more", box({800, 100}, 20), fonts());
  const TextLayoutResult plain = TextLayout::layout("10% more", box({800, 100}, 20), fonts());
  // Stops here if the counts differ, since the colour checks below index into the glyphs.
  ASSERT_EQ(tagged.glyphs.size(), plain.glyphs.size());
  EXPECT_NEAR(tagged.lines[0].width, plain.lines[0].width, 1e-3);
  EXPECT_EQ(tagged.glyphs[0].color, (Color{0, 1, 12 / 255.0f, 1}));
  EXPECT_EQ(tagged.glyphs.back().color, (Color{1, 1, 1, 1}));
}

TEST(TextLayoutUtf8, DecodesAndReplacesBadBytes) {
  // The two bytes C3 A9 carry the bits 3 and 0x29, and 3 * 64 + 0x29 is 0xE9. The three bytes
  // after them make the bullet, 0x2022.
  EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE2\x80\xA2"), (std::vector<uint32_t>{'a', 0xE9, 0x2022}));
  // FF can never start a character and the final C3 lacks its second byte. Each gives one U+FFFD,
  // and decoding picks up again at the next byte, so the z survives.
  EXPECT_EQ(TextLayout::decodeUtf8("\xFFz\xC3"), (std::vector<uint32_t>{0xFFFD, 'z', 0xFFFD}));
}

TEST(TextLayoutFallback, MissingFontsUseTheBuiltInFace) {
  // A folder that does not exist still yields a usable set rather than null.
  auto set = FontSet::load("/nonexistent-font-folder");
  ASSERT_TRUE(set->regular().isBuiltin());
  const TextLayoutResult r = TextLayout::layout("DAY 10", box({400, 100}, 20, TextAnchor::MiddleCenter), *set);
  // Six characters, but the space leaves no glyph.
  EXPECT_EQ(r.glyphs.size(), 5u);
  EXPECT_GT(r.lines[0].width, 0);
}

} // namespace
} // namespace dr
