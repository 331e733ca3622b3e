#include "platform/ui/ScrollRect.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace dr {
namespace {

bool within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

} // namespace

void ScrollRect::awake() { world().systemOrAdd<UiSystem>(); }

float ScrollRect::offset() const { return content ? content->anchoredPosition.y : 0; }

float ScrollRect::maxOffset() const {
  const RectTransform* view = object().getComponent<RectTransform>();
  if (!content || !view) return 0;
  return std::max(0.0f, content->sizeDelta.y - view->rect().height);
}

void ScrollRect::setOffset(float units) {
  if (RectTransform* c = content.get()) c->anchoredPosition.y = std::clamp(units, 0.0f, maxOffset());
}

float ScrollRect::screenToCanvas() const {
  // The outermost canvas lays the tree out and sets its scale.
  const Canvas* root = nullptr;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>()) root = c;
  return root ? 1 / root->scaleFactor(world().input().screenSize()) : 1;
}

void ScrollRect::lateUpdate() {
  const Input& in = world().input();
  if (in.pointerDown()) {
    const UiHit hit = UiSystem::hitTest(world(), in.pointerPosition());
    tracking_ = within(hit.element, object());
    dragging_ = false;
    pressY_ = in.pointerPosition().y;
    offsetAtPress_ = offset();
  }
  if (tracking_ && (in.pointerHeld() || in.pointerUp())) {
    // Screen y points up, as canvas y does: the content follows the pointer.
    const float moved = (in.pointerPosition().y - pressY_) * screenToCanvas();
    if (!dragging_ && std::abs(moved) >= dragThreshold) {
      dragging_ = true;
      world().systemOrAdd<UiSystem>().cancelPress(); // a drag is not a click on a row
    }
    if (dragging_) setOffset(offsetAtPress_ + moved);
  }
  if (!in.pointerHeld()) tracking_ = dragging_ = false;
  setOffset(offset()); // rows removed since: stay in bounds
}

} // namespace dr
