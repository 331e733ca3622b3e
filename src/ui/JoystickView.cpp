#include "ui/JoystickView.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/Player.hpp"

void JoystickView::start() {
  if (const dr::RectTransform* rt = object().getComponent<dr::RectTransform>()) rest_ = rt->anchoredPosition;
}

void JoystickView::lateUpdate() {
  dr::RectTransform* rt = object().getComponent<dr::RectTransform>();
  const Player* p = player.get();
  const dr::Canvas* c = canvas.get();
  if (!rt || !p || !c) return;
  const float scale = c->scaleFactor(world().input().screenSize());
  dr::Vec2 goal = rest_;
  if (p->steering() && scale > 0) {
    // The ring is anchored at the canvas's bottom-left, as the pointer's pixels are.
    goal = p->steerStart() / scale;
    if (!held_) rt->anchoredPosition = goal; // it appears under the thumb at once
  }
  held_ = p->steering();
  const float t = dr::clamp01(follow * world().time().unscaledDeltaTime);
  rt->anchoredPosition += (goal - rt->anchoredPosition) * t;
}
