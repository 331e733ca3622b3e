#pragma once
// UiFocus: where a navigation command takes the focus among the elements that can hold it. Pure
// geometry over rect centres, so the rules can be read (and tested) apart from the UI tree:
//  - Up / Down / Left / Right go to the nearest element in that direction. Elements within a
//    45-degree cone of the direction (or overlapping the focused one across it) come first, the
//    rest of that half of the screen only when the cone is empty; among them the smallest
//    distance along the direction plus twice the distance across it wins. Nothing there: the
//    focus stays.
//  - Next / Previous walk the reading order (rows top to bottom, each left to right), wrapping.
// Positions are drawable pixels with the origin at the bottom-left corner, y up.
#include "platform/core/Math.hpp"
#include "platform/input/NavCommand.hpp"

#include <optional>
#include <vector>

namespace dr {

struct FocusItem {
  Vec2 centre{0, 0};
  Vec2 half{0, 0};        // half the width and height, >= 0
  bool preferred = false; // the screen's own choice for where the focus starts
};

class UiFocus {
public:
  // Where the focus starts: the first preferred element, else the one nearest `near` (where a
  // focus that was lost last stood), else the one nearest the top-left corner of a screen
  // `screenHeight` pixels high. Empty only for no elements.
  static std::optional<size_t> start(const std::vector<FocusItem>& items, float screenHeight,
                                     std::optional<Vec2> near = std::nullopt);
  // Where `command` takes the focus from element `from`; empty when it stays (no element that
  // way, or a command that does not move it: Confirm, Back).
  static std::optional<size_t> move(const std::vector<FocusItem>& items, size_t from, NavCommand command);
  // The elements in reading order: rows from the top (an element joins a row while its centre
  // lies within the height of the row's first, topmost element), each row left to right; ties
  // keep the list's order.
  static std::vector<size_t> readingOrder(const std::vector<FocusItem>& items);
};

} // namespace dr
