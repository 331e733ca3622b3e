#pragma once
// Text: a UI text. With richText on, inline tags colour and embolden parts of it:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> ... </color> and <b> ... </b>,
// nested; a tag that does not parse or is never closed shows literally. "\n" breaks a line.
// Laid out inside its RectTransform's rect (TextLayout): wrapped at word boundaries when
// horizontalOverflow is Wrap, aligned by one of nine anchors, and with bestFit the largest size
// in [minSize, maxSize] that fits is used; padding keeps a margin of the rect clear.
//
// Hooks: none. Game code writes `text` and `color`; the renderer reads them.
#include "platform/ui/Graphic.hpp"

#include <string>

namespace dr {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
public:
  Text() { raycastTarget = false; } // labels let the pointer through unless asked otherwise

  std::string text;
  float fontSize = 14; // canvas units per em, > 0
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1; // multiple of the font's line height, > 0
  Vec2 padding{0, 0};    // canvas units kept clear inside the rect: x on the left and right,
                         // y at the top and bottom, >= 0
  bool richText = true;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  bool bestFit = false;
  float minSize = 10; // best fit: smallest size tried, canvas units, > 0
  float maxSize = 40; // best fit: largest size tried, canvas units, >= minSize
};

} // namespace dr
