#pragma once
// Rich-text parsing: splits a UI string into runs of one colour and weight. Supported tags:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=#RGBA>, <color=name> (black, blue,
// cyan, gray/grey, green, magenta, orange, purple, red, white, yellow) closed by </color>, and
// <b> closed by </b>; tags nest. A tag that does not parse, a closing tag with no open tag of
// its kind, and an opening tag never closed are all kept as literal text. A tagged colour takes
// the base colour's alpha times its own, so fading a text fades its coloured parts too.
#include "platform/core/Math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

struct TextRun {
  std::string text; // UTF-8
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

class RichText {
public:
  // Runs in order; adjacent runs with the same style are merged. Empty input gives no runs.
  static std::vector<TextRun> parse(std::string_view text, Color baseColor, bool baseBold = false);
  // The runs of a plain string (no tags interpreted).
  static std::vector<TextRun> plain(std::string_view text, Color baseColor, bool baseBold = false);
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name; nothing when it does not parse.
  static std::optional<Color> parseColor(std::string_view value);
  // The text with every recognised tag removed (what the player reads).
  static std::string stripTags(std::string_view text);
};

} // namespace dr
