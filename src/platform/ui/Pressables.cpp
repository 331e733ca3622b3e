/*
 * Turns the laid-out UI into a list of clickable elements and plays a click on one chosen by name.
 * Everything builds on list: find searches its result, and press sends input at the centre that
 * find returns. No list is kept between calls, so each call asks for the layout again. The click
 * goes in as pointer input and does not fire the target's bindings directly.
 */
#include "platform/ui/Pressables.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace dr {
namespace {

// The first text of the subtree, hidden ones included: a button's label may show only once the
// button has popped in.
const Text* labelOf(const SceneObject& o) {
  if (const Text* t = o.getComponent<Text>()) return t;
  for (const SceneObject* child : o.children())
    if (const Text* t = labelOf(*child)) return t;
  return nullptr;
}

} // namespace

std::vector<Pressable> Pressables::list(World& world, const ScreenSpace& screen) {
  std::vector<Pressable> out;
  const glm::ivec2 size = world.input().screenSize();
  for (const UiCanvasLayout& c : UiLayout::update(world, size, true)) {
    if (c.canvas->renderMode != CanvasRenderMode::ScreenOverlay) continue;
    for (const UiElement& e : c.elements) {
      PointerTarget* target = e.object->getComponent<PointerTarget>();
      if (!target || !target->enabled() || e.object->pendingRemoval()) continue;
      Pressable p;
      p.object = e.object;
      p.target = target;
      p.name = e.object->name;
      // Tags are stripped only for rich text; in plain text they are literal characters and stay
      // in the label.
      if (const Text* t = labelOf(*e.object)) p.text = t->richText ? RichText::stripTags(t->text) : t->text;

      // The corners in drawable pixels, then the window's top-left space.
      glm::vec2 lo(1e30f), hi(-1e30f), sum(0);
      for (const Vec2& corner : e.rect->canvasCorners()) {
        const glm::vec2 d = corner * c.scaleFactor;
        sum += d;
        // Converted before taking min and max, so lo is the top-left in window space even where
        // the conversion flips an axis.
        const glm::vec2 w = screen.toWindow(d);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      const glm::vec2 centreDrawable = sum / 4.0f;
      const glm::vec2 centre = screen.toWindow(centreDrawable);
      p.centre = {centre.x, centre.y};
      // Edges are rounded, not the size: x from 10.4 to 20.6 gives x0 = 10 and width 21 - 10 = 11.
      const long long x0 = std::lround(lo.x), y0 = std::lround(lo.y);
      p.rect = {x0, y0, std::lround(hi.x) - x0, std::lround(hi.y) - y0};
      // The hit test takes drawable pixels, hence the unconverted centre.
      p.enabled = target->interactable && UiSystem::hitTest(world, centreDrawable).target == target;
      out.push_back(std::move(p));
    }
  }
  return out;
}

std::optional<Pressable> Pressables::find(World& world, const ScreenSpace& screen, std::string_view name) {
  std::vector<Pressable> all = list(world, screen);
  std::optional<Pressable> best;
  // Walks backwards because list puts the topmost element last.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->name != name) continue;
    if (it->enabled) return *it;
    // Only the first disabled match is kept, so a lower one never replaces it.
    if (!best) best = *it;
  }
  return best;
}

bool Pressables::press(World& world, InputFeed& feed, std::string_view name) {
  const std::optional<Pressable> p = find(world, feed.screen, name);
  if (!p) {
    log::warn("press \"{}\": scene \"{}\" has no pressable UI element of that name; nothing clicked", name,
              world.scenes().activeScene());
    return false;
  }
  if (!p->enabled) log::info("press \"{}\": the element does not take the click now; clicking it anyway", name);
  // The move must come first, so that the press lands on this element.
  feed.pointer(world.input(), p->centre);
  feed.button(world.input(), MouseButton::Left, true);
  feed.button(world.input(), MouseButton::Left, false);
  return true;
}

} // namespace dr
