#pragma once
// Pieces that lay out many: a card grid (N cards in rows, the last row centred) and a scroll list
// (rows stacked from the top inside a clipped viewport that scrolls by dragging or by
// ScrollRect::scrollBy).
#include "platform/core/Math.hpp"
#include "scenes/kit/Place.hpp"
#include "scenes/kit/Style.hpp"

#include <string>
#include <vector>

namespace dr {
class SceneObject;
class ScrollRect;
class World;
} // namespace dr

namespace scenes::kit {

// The centre of card `index` of `count`, `columns` to a row, relative to the grid's centre: rows
// run from the top, each row is centred, so a short last row sits in the middle.
dr::Vec2 gridSlot(int index, int count, int columns, dr::Vec2 card, dr::Vec2 gap);

struct CardGrid {
  dr::SceneObject& object;
  std::vector<dr::SceneObject*> cards; // at build time; named `cardName` + 1, 2, ...
};

// `count` cards of `card` size in the look's picture, spaced by the look's space.
CardGrid cardGrid(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, int count, int columns,
                  dr::Vec2 card, const std::string& cardName, Look look = Look::Card);

struct ScrollList {
  dr::SceneObject& object; // the viewport: back panel, RectMask, ScrollRect
  dr::ScrollRect& scroll;
  dr::SceneObject& content; // the rows' parent, anchored to the viewport's top
  float rowHeight;          // canvas units
  float margin;             // between the viewport's edges and the rows (the back look's space)
  Look rowLook;             // the rows' look; its space is the gap between rows
};

// An empty list of rows `rowHeight` tall.
ScrollList scrollList(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, float rowHeight,
                      Look look = Look::Panel, Look rowLook = Look::ListRow);
// Adds a row below the last (a panel across the content's width) and grows the content to hold it.
dr::SceneObject& addRow(dr::World& w, ScrollList& list, std::string name);

} // namespace scenes::kit
