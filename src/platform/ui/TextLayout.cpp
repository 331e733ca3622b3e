/*
 * Lays out text in stages: runs are decoded into one flat array of styled code points, Breaker
 * splits that array into lines with pen positions, and place aligns the lines and emits glyphs.
 * Lines refer to characters by index, so the array must stay unchanged until place is done. With
 * best fit, the breaking stage is repeated at trial sizes, checked by fits, before the final pass.
 * Positions use y up, with the rect's bottom-left corner at the origin.
 */
#include "platform/ui/TextLayout.hpp"

#include "platform/ui/FontSet.hpp"

#include <algorithm>
#include <cmath>

namespace dr {
namespace {

struct Ch {
  uint32_t cp;
  bool bold;
  Color color;
};

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0; }

// ch indexes the flat character array; x is measured from the line's start, before alignment.
struct Placed {
  size_t ch;
  float x;
};

struct Line {
  std::vector<Placed> chars;
  float width = 0; // without trailing spaces
};

// Good for one run: run moves the lines out and does not reset the pen.
class Breaker {
public:
  Breaker(const std::vector<Ch>& chars, const FontSet& fonts, float size, float maxWidth, bool wrap)
      : chars_(chars), fonts_(fonts), size_(size), maxWidth_(maxWidth), wrap_(wrap) {}

  std::vector<Line> run() {
    // There is a line from the start, so empty text still measures one line high, and "a\n"
    // measures two.
    lines_.emplace_back();
    size_t i = 0;
    while (i < chars_.size()) {
      const uint32_t cp = chars_[i].cp;
      if (cp == '\n') {
        lines_.emplace_back();
        pen_ = 0;
        ++i;
        continue;
      }
      if (cp == '\r') {
        ++i;
        continue;
      }
      // One token: a run of spaces or a run of non-spaces.
      const bool space = isSpace(cp);
      size_t j = i;
      while (j < chars_.size() && chars_[j].cp != '\n' && chars_[j].cp != '\r' && isSpace(chars_[j].cp) == space) ++j;
      if (space)
        placeSpaces(i, j);
      else
        placeWord(i, j);
      i = j;
    }
    return std::move(lines_);
  }

private:
  float advance(size_t i, size_t prev) const {
    const Ch& c = chars_[i];
    const FontFace& f = fonts_.face(c.bold);
    float a = f.glyph(c.cp).advance * size_;
    // Kerning applies only between characters of the same weight, since each weight has its own
    // face and pair table.
    if (prev != npos && chars_[prev].bold == c.bold) a += f.kerning(chars_[prev].cp, c.cp) * size_;
    return a;
  }

  // Moves the pen but not the line's width, which is how trailing spaces stay out of alignment and
  // fit checks. A later word on the line brings them into the width.
  void placeSpaces(size_t i, size_t j) {
    for (size_t k = i; k < j; ++k) {
      lines_.back().chars.push_back({k, pen_});
      pen_ += advance(k, npos);
    }
  }

  void placeWord(size_t i, size_t j) {
    float width = 0;
    std::vector<float> adv;
    for (size_t k = i; k < j; ++k) {
      adv.push_back(advance(k, k > i ? k - 1 : npos));
      width += adv.back();
    }
    Line* line = &lines_.back();
    // A word moves down whole if the line already holds one: with a limit of 100, the pen at 70
    // and a word of 40, 110 > 100 starts a new line. Width 0 means only spaces so far, and
    // breaking there would leave a blank line.
    if (wrap_ && line->width > 0 && pen_ + width > maxWidth_) newLine();
    line = &lines_.back();
    for (size_t k = i; k < j; ++k) {
      // A word wider than the whole line breaks between letters.
      if (wrap_ && lines_.back().width > 0 && pen_ + adv[k - i] > maxWidth_ && pen_ > 0 && width > maxWidth_) newLine();
      // With a limit of 100 and five letters of 30, three end at 90 and the fourth would reach
      // 120, so it opens the next line. Every line takes at least one letter, even one wider than
      // the limit.
      lines_.back().chars.push_back({k, pen_});
      pen_ += adv[k - i];
      lines_.back().width = pen_;
    }
  }

  void newLine() {
    // Trailing spaces of the finished line are dropped.
    Line& l = lines_.back();
    while (!l.chars.empty() && isSpace(chars_[l.chars.back().ch].cp)) l.chars.pop_back();
    // This may reallocate the lines, so l must not be used afterwards.
    lines_.emplace_back();
    pen_ = 0;
  }

  static constexpr size_t npos = static_cast<size_t>(-1);
  const std::vector<Ch>& chars_;
  const FontSet& fonts_;
  float size_, maxWidth_;
  bool wrap_;
  std::vector<Line> lines_;
  float pen_ = 0;
};

// Both helpers rely on the declaration order of TextAnchor: LowerCenter is 7, giving column 1 and
// row 2.
int column(TextAnchor a) { return static_cast<int>(a) % 3; } // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

float blockHeight(size_t lines, float size, float lineHeight, const FontFace& f) {
  if (lines == 0) return 0;
  // Line spacing counts only between lines: three lines are two steps plus one ascent-to-descent
  // height.
  return (lines - 1) * lineHeight + (f.ascent() - f.descent()) * size;
}

TextLayoutResult place(const std::vector<Ch>& chars, const std::vector<Line>& allLines, float size,
                       const TextLayoutSettings& s, const FontSet& fonts) {
  const FontFace& f = fonts.regular();
  const float lineHeight = f.lineHeight() * size * s.lineSpacing;
  size_t count = allLines.size();
  if (s.truncate) {
    // Height of a single line; if the rect cannot hold even that, no line is kept. With height 50,
    // one = 20 and a step of 24, 30 / 24 = 1.25 rounds down to 1, plus the first line makes 2. The
    // small tolerance keeps rounding error from losing a line that fits exactly.
    const float one = (f.ascent() - f.descent()) * size;
    count =
        s.size.y + 1e-3f < one ? 0 : std::min(count, static_cast<size_t>((s.size.y - one) / lineHeight + 1e-3f) + 1);
  }
  TextLayoutResult out;
  out.fontSize = size;
  out.height = blockHeight(count, size, lineHeight, f);
  float top = s.size.y;
  // The block's top edge when centred: height 100 and a block of 40 give 70, leaving 30 above and
  // 30 below.
  if (row(s.alignment) == 1) top = (s.size.y + out.height) / 2;
  if (row(s.alignment) == 2) top = out.height;
  for (size_t li = 0; li < count; ++li) {
    const Line& line = allLines[li];
    LaidLine laid;
    laid.firstGlyph = out.glyphs.size();
    laid.width = line.width;
    laid.baseline = top - f.ascent() * size - li * lineHeight;
    float x0 = 0;
    // Negative when an unwrapped line is wider than the rect, so it sticks out equally on both
    // sides.
    if (column(s.alignment) == 1) x0 = (s.size.x - line.width) / 2;
    if (column(s.alignment) == 2) x0 = s.size.x - line.width;
    for (const Placed& p : line.chars) {
      const Ch& c = chars[p.ch];
      // Spaces have already shifted the positions after them and need no glyph, so glyphCount
      // below counts drawn glyphs only.
      if (isSpace(c.cp)) continue;
      out.glyphs.push_back({c.cp, c.bold, {x0 + p.x, laid.baseline}, c.color});
    }
    laid.glyphCount = out.glyphs.size() - laid.firstGlyph;
    out.lines.push_back(laid);
  }
  return out;
}

bool fits(const std::vector<Line>& lines, float size, const TextLayoutSettings& s, const FontSet& fonts) {
  const FontFace& f = fonts.regular();
  if (blockHeight(lines.size(), size, f.lineHeight() * size * s.lineSpacing, f) > s.size.y + 1e-3f) return false;
  // Needed with wrapping too, as a single letter can be wider than the rect.
  for (const Line& l : lines)
    if (l.width > s.size.x + 1e-3f) return false;
  return true;
}

} // namespace

std::vector<uint32_t> TextLayout::decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
    // continuation byte or an invalid lead.
    const int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    bool ok = extra > 0 && i + extra < n;
    // Keeps the lead's payload bits: 5, 4 or 3 for one, two or three extra bytes. C3 A9 starts as
    // 3, then (3 << 6) | 0x29 gives 0xE9.
    uint32_t cp = ok ? b & (0x3F >> extra) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD); // one replacement per bad byte, then carry on
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The text's padding is not read here: size is taken as the area to fill.
TextLayoutSettings TextLayout::settingsFor(const Text& t, Vec2 size) {
  TextLayoutSettings s;
  s.size = size;
  s.fontSize = t.fontSize;
  s.alignment = t.alignment;
  s.lineSpacing = t.lineSpacing;
  s.wrap = t.horizontalOverflow == HorizontalOverflow::Wrap;
  s.truncate = t.verticalOverflow == VerticalOverflow::Truncate;
  s.bestFit = t.bestFit;
  s.minSize = t.minSize;
  s.maxSize = t.maxSize;
  s.richText = t.richText;
  s.color = t.color;
  s.bold = t.fontStyle == FontStyle::Bold;
  return s;
}

TextLayoutResult TextLayout::layout(std::string_view text, const TextLayoutSettings& s, const FontSet& fonts) {
  // Base colour and weight go into the runs here; the overload below reads them from the runs, not
  // from the settings.
  return layout(s.richText ? RichText::parse(text, s.color, s.bold) : RichText::plain(text, s.color, s.bold), s, fonts);
}

TextLayoutResult TextLayout::layout(const std::vector<TextRun>& runs, const TextLayoutSettings& s,
                                    const FontSet& fonts) {
  std::vector<Ch> chars;
  for (const TextRun& r : runs)
    for (uint32_t cp : decodeUtf8(r.text)) chars.push_back({cp, r.bold, r.color});

  float size = std::max(s.fontSize, 0.0f);
  if (s.bestFit) {
    // Whole sizes from maxSize down to minSize: the largest one whose wrapped text fits.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, s.minSize)));
    // Raised to lo if the range is reversed, so at least one size is tried.
    int hi = std::max(lo, static_cast<int>(std::floor(s.maxSize)));
    // Stays the smallest size if nothing fits, and the text then overflows or is truncated.
    int best = lo;
    // Halving the range assumes that text fitting at one size also fits at smaller ones. For
    // 10..40 the first try is 25; if it fits, the next is (26 + 40) / 2 = 33.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(Breaker(chars, fonts, static_cast<float>(mid), s.size.x, s.wrap).run(), static_cast<float>(mid), s,
               fonts)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }
  // Broken again at the chosen size, because the search keeps only the size and not its lines.
  const std::vector<Line> lines = Breaker(chars, fonts, size, s.size.x, s.wrap).run();
  return place(chars, lines, size, s, fonts);
}

} // namespace dr
