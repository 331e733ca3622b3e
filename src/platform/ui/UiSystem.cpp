#include "platform/ui/UiSystem.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiFocus.hpp"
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

// The topmost pointer-catching element under a screen point, in canvases already laid out.
UiHit hitIn(const std::vector<UiCanvasLayout>& canvases, glm::vec2 screenPoint) {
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

// How far a list row its mask hides stands past the list's edge, per canvas unit it lies beyond.
constexpr float kHiddenRowSqueeze = 0.001f;

struct Focusable {
  PointerTarget* target = nullptr;
  FocusItem item;
  Ref<ScrollRect> list; // the scrolled list it is a row of, if any
  float scroll = 0;     // canvas units that list must scroll for the whole row to show
};

bool within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

ScrollRect* listOf(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (ScrollRect* s = p->getComponent<ScrollRect>(); s && s->enabled()) return s;
  return nullptr;
}

// An element's extent on the canvas (canvas units).
std::pair<Vec2, Vec2> extent(const RectTransform& rt) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2& corner : rt.canvasCorners()) {
    lo = glm::min(lo, corner);
    hi = glm::max(hi, corner);
  }
  return {lo, hi};
}

// The elements that can hold the focus (or just `only`, when given), in draw order: a pressable
// element, shown, its centre on the screen and reached by a click there. A row of a scrolled list
// that its mask hides counts too while the list itself is on top: the focus scrolls it into view.
// For the geometry such a row stands just outside the list's edge, so that a step past the last
// row shown reaches the next one and rows far down the list do not lie over other controls.
std::vector<Focusable> focusables(World& world, float pad, const PointerTarget* only = nullptr) {
  const glm::ivec2 screen = world.input().screenSize();
  const std::vector<UiCanvasLayout> canvases = UiLayout::update(world, screen, true);
  std::vector<Focusable> out;
  for (const UiCanvasLayout& c : canvases) {
    if (c.canvas->renderMode != CanvasRenderMode::ScreenOverlay) continue;
    for (const UiElement& e : c.elements) {
      PointerTarget* target = e.object->getComponent<PointerTarget>();
      if (!target || (only && target != only)) continue;
      if (!target->enabled() || !target->interactable || !target->focusable || e.object->pendingRemoval()) continue;
      const auto [lo, hi] = extent(*e.rect);
      Focusable f;
      f.target = target;
      f.item = {(lo + hi) * 0.5f * c.scaleFactor, (hi - lo) * 0.5f * c.scaleFactor, target->focusFirst};
      ScrollRect* list = listOf(*e.object);
      const RectTransform* view = list ? list->object().getComponent<RectTransform>() : nullptr;
      if (view) {
        const auto [viewLo, viewHi] = extent(*view);
        f.list = list;
        // The row and `pad` round it (the focus rim) inside the view.
        f.scroll = hi.y + pad > viewHi.y ? -(hi.y + pad - viewHi.y) : lo.y - pad < viewLo.y ? viewLo.y - lo.y + pad : 0;
      }
      const Vec2 centre = f.item.centre;
      const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(screen.x) &&
                            centre.y < static_cast<float>(screen.y);
      if (onScreen && hitIn(canvases, centre).target == target) {
        out.push_back(f);
        continue;
      }
      if (!view) continue;
      const auto [viewLo, viewHi] = extent(*view);
      const Vec2 middle = (viewLo + viewHi) * 0.5f * c.scaleFactor;
      const float rowMiddle = (lo.y + hi.y) * 0.5f;
      if (rowMiddle <= viewHi.y && rowMiddle >= viewLo.y) continue;           // in view, yet something covers it
      if (!within(hitIn(canvases, middle).element, list->object())) continue; // the list is covered
      // Squeezed against the edge, in the list's order: the nearest hidden row is the next step.
      const float edge = rowMiddle > viewHi.y ? viewHi.y : viewLo.y;
      const float beyond = (rowMiddle - edge) * kHiddenRowSqueeze;
      f.item.centre.y = (edge + beyond) * c.scaleFactor + (rowMiddle > viewHi.y ? f.item.half.y : -f.item.half.y);
      out.push_back(f);
    }
  }
  return out;
}

// Scrolls the list a focused row belongs to until the whole row and its rim show.
void bringIntoView(const Focusable& f) {
  if (ScrollRect* list = f.list.get(); list && f.scroll != 0) list->scrollBy(f.scroll);
}

} // namespace

UiHit UiSystem::hitTest(World& world, glm::vec2 screenPoint) {
  return hitIn(UiLayout::update(world, world.input().screenSize(), true), screenPoint);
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
      // The focused element already shows its hover.
      if (!(focusEntered_ && now == focused_.get())) PointerTarget::fire(now->onEnter);
      if (now == focused_.get()) focusEntered_ = false; // the pointer's hover now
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
    if (p && p == now) click(*p);
  }
  handleFocus(world);
}

void UiSystem::click(PointerTarget& target) { PointerTarget::fire(target.onClick); }

void UiSystem::navigate(NavCommand command) { commands_.push_back(command); }

void UiSystem::afterSceneLoad(World&) {
  dropFocus();
  hadFocus_ = false;
  lostAt_.reset();
}

void UiSystem::handleFocus(World& world) {
  const Input& in = world.input();
  // Any pointer movement hides the highlight; the focus itself stays where it was.
  const bool pointerMoved = (lastPointer_ && *lastPointer_ != in.pointerPosition()) || in.pointerDown();
  lastPointer_ = in.pointerPosition();
  if (pointerMoved && focusShown_) {
    leaveFocus();
    focusShown_ = false;
    if (PointerTarget* f = focused_.get()) f->focused_ = false;
  }

  if (hadFocus_ && (!focused_.get() || focused_->object().pendingRemoval())) {
    // Removed: there is no place to come back to.
    dropFocus();
    lostAt_.reset();
  } else if (PointerTarget* f = focused_.get()) {
    const std::vector<Focusable> still = focusables(world, focusLook.margin, f);
    if (still.empty()) {
      // Hidden or covered: the next command starts near where it stood.
      dropFocus();
      lostAt_ = focusCentre_;
    } else {
      focusCentre_ = still.front().item.centre;
    }
  }

  const std::vector<NavCommand> commands = std::move(commands_);
  commands_.clear();
  for (NavCommand c : commands) runCommand(world, c);
}

void UiSystem::runCommand(World& world, NavCommand command) {
  if (command == NavCommand::Back) return;
  PointerTarget* f = focused_.get();
  if (f && !focusShown_) {
    // A keyboard user coming back from the pointer first sees where the focus is (in a list the
    // pointer has scrolled since, scrolled back into view).
    setFocus(f);
    if (const std::vector<Focusable> mine = focusables(world, focusLook.margin, f); !mine.empty())
      bringIntoView(mine.front());
    return;
  }
  const std::vector<Focusable> all = focusables(world, focusLook.margin);
  std::vector<FocusItem> items;
  items.reserve(all.size());
  std::optional<size_t> at;
  for (size_t i = 0; i < all.size(); ++i) {
    items.push_back(all[i].item);
    if (all[i].target == f) at = i;
  }
  if (!at) {
    if (const std::optional<size_t> s =
            UiFocus::start(items, static_cast<float>(world.input().screenSize().y), lostAt_)) {
      setFocus(all[*s].target);
      bringIntoView(all[*s]);
      focusCentre_ = items[*s].centre;
      lostAt_.reset();
    }
    return;
  }
  if (command == NavCommand::Confirm) {
    click(*f);
    return;
  }
  if (const std::optional<size_t> to = UiFocus::move(items, *at, command)) {
    setFocus(all[*to].target);
    bringIntoView(all[*to]);
    focusCentre_ = items[*to].centre;
  }
}

void UiSystem::setFocus(PointerTarget* target) {
  if (PointerTarget* old = focused_.get(); old && old != target) {
    leaveFocus();
    old->focused_ = false;
  }
  focused_ = target;
  hadFocus_ = target != nullptr;
  focusShown_ = target != nullptr;
  if (target) {
    target->focused_ = true;
    enterFocus();
  }
}

void UiSystem::dropFocus() {
  leaveFocus();
  if (PointerTarget* f = focused_.get()) f->focused_ = false;
  focused_.reset();
  hadFocus_ = false;
  focusShown_ = false;
}

void UiSystem::enterFocus() {
  PointerTarget* f = focused_.get();
  if (!f || focusEntered_ || f == hovered_.get()) return;
  focusEntered_ = true;
  PointerTarget::fire(f->onEnter);
}

void UiSystem::leaveFocus() {
  PointerTarget* f = focused_.get();
  const bool entered = focusEntered_;
  focusEntered_ = false;
  // A target that went inactive or is going is simply forgotten, as with the pointer's hover.
  if (!entered || !f || f == hovered_.get() || !f->isActiveAndEnabled() || f->object().pendingRemoval()) return;
  PointerTarget::fire(f->onLeave);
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
