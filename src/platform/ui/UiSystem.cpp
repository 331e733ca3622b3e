#include "platform/ui/UiSystem.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiLayout.hpp"

namespace dr {
namespace {

bool catchesPointer(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const PointerTarget*>(c.get())) return true;
  }
  return false;
}

PointerTarget* targetOf(SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* t = o->getComponent<PointerTarget>(); t && t->enabled()) return t;
  return nullptr;
}

} // namespace

UiHit UiSystem::hitTest(World& world, glm::vec2 screenPoint) {
  const std::vector<UiCanvasLayout> canvases = UiLayout::update(world, world.input().screenSize(), true);
  // Topmost first: the last overlay canvas drawn, and within it the last element drawn.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (c->canvas->renderMode != CanvasRenderMode::ScreenOverlay) continue;
    const Vec2 p = screenPoint / c->scaleFactor;
    for (auto e = c->elements.rbegin(); e != c->elements.rend(); ++e) {
      if (e->rect->object().activeInHierarchy() == false || !catchesPointer(*e->object)) continue;
      if (!e->rect->containsCanvasPoint(p) || !RectMask::insideMasks(*e->object, p)) continue;
      return {e->object, targetOf(e->object)};
    }
  }
  return {};
}

bool UiSystem::isPointerOverUi(World& world) {
  return hitTest(world, world.input().pointerPosition()).element != nullptr;
}

void UiSystem::animate(World& world) {
  const Input& in = world.input();
  const bool present = !touchMode || in.pointerHeld() || in.pointerDown() || in.pointerUp();
  PointerTarget* now = present ? hitTest(world, in.pointerPosition()).target : nullptr;
  if (now && !now->interactable) now = nullptr;

  PointerTarget* before = hovered_.get();
  if (before != now) {
    hovered_ = now;
    if (before) {
      before->hovered_ = false;
      // A target that went inactive is simply forgotten: its operations are not for a hidden button.
      if (before->isActiveAndEnabled()) PointerTarget::fire(before->onLeave);
    }
    if (now) {
      now->hovered_ = true;
      PointerTarget::fire(now->onEnter);
    }
  }
  if (in.pointerDown()) {
    cancelPress();
    pressed_ = now;
    if (now) now->pressed_ = true;
  }
  if (in.pointerUp()) {
    // A click needs the press and the release on the same live, interactable target.
    PointerTarget* p = pressed_.get();
    cancelPress();
    if (p && p == now) PointerTarget::fire(p->onClick);
  }
}

void UiSystem::cancelPress() {
  if (PointerTarget* p = pressed_.get()) p->pressed_ = false;
  pressed_.reset();
}

void UiSystem::addLabel(long long frame, GuiLabel label) {
  if (frame != labelFrame_) {
    labels_.clear();
    labelFrame_ = frame;
  }
  labels_.push_back(std::move(label));
}

const std::vector<GuiLabel>& UiSystem::labels(long long frame) const { return frame == labelFrame_ ? labels_ : none_; }

} // namespace dr
