/*
 * Places many like pieces by arithmetic. cardGrid creates its cards in one go, asking gridSlot for
 * the centre of each. scrollList only builds the viewport and an empty content object; addRow then
 * hangs one row at a time under that content and resizes it, working out the position from the
 * number of children already there.
 */
#include "scenes/kit/Layouts.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "scenes/kit/Elements.hpp"

#include <algorithm>
#include <cassert>

namespace scenes::kit {

using namespace dr;

// Five cards of 200 x 100 in 3 columns with a gap of 20 make 2 rows. Index 4 is row 1, col 1 of a
// row of 2, so its centre is ((1 - 0.5) * 220, (0.5 - 1) * 120) = (110, -60).
Vec2 gridSlot(int index, int count, int columns, Vec2 card, Vec2 gap) {
  assert(count > 0 && columns > 0 && index >= 0 && index < count && "a card grid slot out of range");
  const int rows = (count + columns - 1) / columns;
  const int row = index / columns, col = index % columns;
  const int inRow = std::min(columns, count - row * columns);
  const Vec2 step = card + gap;
  return {(static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * step.x,
          ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * step.y};
}

CardGrid cardGrid(World& w, SceneObject& parent, std::string name, const Place& place, int count, int columns,
                  Vec2 card, const std::string& cardName, Look look) {
  SceneObject& root = element(w, parent, std::move(name), place);
  CardGrid grid{root, {}};
  const float gap = style(look).space;
  for (int i = 0; i < count; ++i) {
    const Vec2 at = gridSlot(i, count, columns, card, {gap, gap});
    grid.cards.push_back(&panel(w, root, cardName + std::to_string(i + 1), {.pos = at, .size = card}, look).object());
  }
  return grid;
}

ScrollList scrollList(World& w, SceneObject& parent, std::string name, const Place& place, float rowHeight, Look look,
                      Look rowLook) {
  Image& back = panel(w, parent, std::move(name), place, look); // also catches the presses that drag
  SceneObject& view = back.object();
  view.addComponent<RectMask>();
  auto& scroll = view.addComponent<ScrollRect>();
  // The content is pinned to the parent's top edge, which a Place cannot express, so its rect is
  // set by hand.
  SceneObject& content = w.createObject("Content", &view);
  auto& rt = content.addComponent<RectTransform>();
  const float margin = style(look).space;
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, 0};
  rt.sizeDelta = {-2 * margin, 2 * margin}; // no rows yet: the margins alone
  scroll.content = &rt;
  return {view, scroll, content, rowHeight, margin, rowLook};
}

SceneObject& addRow(World& w, ScrollList& list, std::string name) {
  // Counted before panel adds the new child, so the first row gets index 0. Every child of the
  // content counts as a row.
  const auto index = static_cast<float>(list.content.children().size());
  const float gap = style(list.rowLook).space;
  Image& row = panel(w, list.content, std::move(name), {}, list.rowLook);
  auto& rt = *row.object().getComponent<RectTransform>();
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, list.rowHeight};
  // With margin 24, row height 80 and gap 12, the third row starts at -(24 + 2 * 92) = -208. It
  // ends at 288, and the content height becomes 48 + 240 + 24 = 312, leaving the bottom margin.
  rt.anchoredPosition = {0, -(list.margin + index * (list.rowHeight + gap))};
  // The content holds its two margins and the rows with the gaps between them.
  list.content.getComponent<RectTransform>()->sizeDelta.y =
      2 * list.margin + (index + 1) * list.rowHeight + index * gap;
  return row.object();
}

} // namespace scenes::kit
