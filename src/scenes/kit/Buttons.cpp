#include "scenes/kit/Buttons.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TabGroup.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/kit/Elements.hpp"

#include <algorithm>
#include <cassert>

namespace scenes::kit {

using namespace dr;

namespace {

// A label that never runs past its button: it keeps the look's space clear at both ends, and a
// long one shrinks, down to half the look's size.
void shrinkToFit(Text& t, float space) {
  t.padding = {space, 0};
  t.bestFit = true;
  t.maxSize = t.fontSize;
  t.minSize = t.fontSize * 0.5f;
}

} // namespace

Button button(World& w, SceneObject& parent, std::string name, const Place& place, Look look, std::string text,
              const char* iconName, Look selected) {
  const StyleRow& s = style(look);
  Image& face = panel(w, parent, std::move(name), place, look);
  SceneObject& o = face.object();
  auto& target = o.addComponent<PointerTarget>();
  auto& sel = o.addComponent<Selectable>();
  sel.appearScale = 0.6f; // a button that comes into view pops up to its size
  sel.addGraphic(face, faceColors(look, selected));
  const bool hasIcon = iconName && *iconName;
  if (!hasIcon) {
    Text& t = addLabel(o, look, std::move(text));
    shrinkToFit(t, s.space);
    sel.addGraphic(t, inkColors(look, selected));
    return {o, target, sel, face, t};
  }
  // The icon is as tall as the face less its margins, at its left end (or alone in the middle);
  // the label takes the rest of the face.
  const float side = std::max(0.0f, place.size.y - 2 * s.space);
  const bool alone = text.empty();
  Image& pic = icon(
      w, o, "Icon",
      {.pos = {alone ? 0 : s.space + side / 2, 0}, .size = {side, side}, .anchor = alone ? kCentre : kLeft}, iconName);
  sel.addGraphic(pic, inkColors(look, selected));
  const float indent = alone ? 0 : side + s.space;
  Text& t =
      label(w, o, "Label", {.pos = {indent / 2, 0}, .size = {-indent, 0}, .stretched = true}, look, std::move(text));
  sel.addGraphic(t, inkColors(look, selected));
  return {o, target, sel, face, t};
}

float stripSlot(int index, int count, float length, float gap) {
  assert(count > 0 && "a strip needs a slot");
  const float slot = (length - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
  return -length / 2 + slot / 2 + static_cast<float>(index) * (slot + gap);
}

TabStrip tabStrip(World& w, SceneObject& parent, std::string name, const Place& place, std::span<const TabSpec> tabs,
                  Flow flow, Look look, Look selected) {
  SceneObject& root = element(w, parent, std::move(name), place);
  auto& group = root.addComponent<TabGroup>();
  TabStrip strip{root, group, {}};
  const int n = static_cast<int>(tabs.size());
  const float gap = style(look).space;
  const bool row = flow == Flow::Row;
  const float length = row ? place.size.x : place.size.y;
  const float slot = n > 0 ? (length - gap * static_cast<float>(n - 1)) / static_cast<float>(n) : 0;
  for (int i = 0; i < n; ++i) {
    const TabSpec& spec = tabs[static_cast<size_t>(i)];
    const float at = stripSlot(i, n, length, gap);
    const Place p = row ? Place{.pos = {at, 0}, .size = {slot, place.size.y}}
                        : Place{.pos = {0, -at}, .size = {place.size.x, slot}};
    Button b = button(w, root, spec.name, p, look, spec.text, spec.icon, selected);
    b.look.appearScale = 1; // tabs stand still when their strip is shown
    b.target.bindClick(b.look, "Select");
    group.add(b.look);
    strip.tabs.push_back(b);
  }
  return strip;
}

} // namespace scenes::kit
