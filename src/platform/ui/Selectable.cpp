/*
 * Derives one state from the pointer target and the selected flag, then drives graphic colours and
 * object scale towards it. awake must record the rest scale before onEnable or lateUpdate
 * multiplies by it. onEnable sets the colours outright, while lateUpdate moves colours and scale
 * by a fraction of the remaining way each frame through apply.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/TabGroup.hpp"

namespace dr {

const Color& StateColors::of(SelectState s) const {
  switch (s) {
  case SelectState::Hovered:
    return hovered;
  case SelectState::Pressed:
    return pressed;
  case SelectState::Selected:
    return selected;
  case SelectState::Disabled:
    return disabled;
  case SelectState::Normal:
    break;
  }
  return normal;
}

Selectable::Selectable() {
  registerOp("Select", [this] {
    // The group is looked up when the operation runs, so a tab may join a group after
    // construction; without a group nothing happens.
    if (TabGroup* g = group_.get()) g->select(*this);
  });
  registerOp("Disable", [this] { setInteractable(false); });
}

Selectable& Selectable::addGraphic(Graphic& g, const StateColors& colors) {
  graphics.push_back({Ref<Graphic>(g), colors});
  // Tinted at once, so the graphic does not ease in from its earlier colour.
  g.color = colors.of(state());
  return *this;
}

PointerTarget* Selectable::target() const { return object().getComponent<PointerTarget>(); }

void Selectable::setInteractable(bool on) {
  if (PointerTarget* t = target()) t->interactable = on;
}

SelectState Selectable::state() const {
  const PointerTarget* t = target();
  // The order of these tests is the priority: a selected tab still shows Pressed while held, but
  // does not show Hovered. An element without a target counts as disabled.
  if (!t || !t->enabled() || !t->interactable) return SelectState::Disabled;
  if (t->pressed()) return SelectState::Pressed;
  if (selected) return SelectState::Selected;
  if (t->hovered() || t->focused()) return SelectState::Hovered;
  return SelectState::Normal;
}

void Selectable::awake() { restScale_ = transform().localScale; }

void Selectable::onEnable() {
  // A button that comes into view shows its state's colours at once and grows from its appear size.
  const SelectState s = state();
  for (const TintedGraphic& g : graphics)
    if (Graphic* gr = g.graphic.get()) gr->color = g.colors.of(s);
  scale_ = appearScale;
  transform().localScale = restScale_ * scale_;
}

void Selectable::lateUpdate() {
  const float dt = world().time().unscaledDeltaTime;
  // With easing 20 and a 0.02 s frame, t is 0.4: 40% of the remaining distance is covered.
  apply(easing > 0 ? easing * dt : 1);
}

void Selectable::apply(float t) {
  const SelectState s = state();
  for (const TintedGraphic& g : graphics)
    if (Graphic* gr = g.graphic.get()) gr->color = lerp(gr->color, g.colors.of(s), t);
  // Selected and disabled elements settle at their rest scale, as normal ones do.
  const float goal = s == SelectState::Pressed ? pressScale : s == SelectState::Hovered ? hoverScale : 1.0f;
  scale_ = lerp(scale_, goal, t);
  // Always computed from the rest scale, so factors do not pile up over frames: rest 2 and factor
  // 0.95 give 1.9.
  transform().localScale = restScale_ * scale_;
}

} // namespace dr
