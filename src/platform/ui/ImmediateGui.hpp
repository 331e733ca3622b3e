#pragma once
// Immediate-mode labels (the frame-rate readout): a label asked for during a frame is drawn on
// top of every canvas at the end of that frame, and only that frame. Rects are in screen pixels
// of the drawable with the origin at the top-left corner, y down, as usual for such GUIs.
#include "platform/ui/Rect.hpp"
#include "platform/ui/Text.hpp"

#include <string>

namespace dr {

class World;

struct LabelStyle {
  float fontSize = 14; // screen pixels per em, > 0
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wordWrap = false;
  bool richText = true;
};

struct GuiLabel {
  Rect rect; // screen pixels, origin top-left, y down
  std::string text;
  LabelStyle style;
};

namespace ui {
// Queues a label for this frame's draw.
void label(World& world, const Rect& screenRect, std::string text, const LabelStyle& style = {});
} // namespace ui

} // namespace dr
