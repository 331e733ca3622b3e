#include "platform/ui/UiLayout.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

namespace dr {
namespace {

void walk(SceneObject& o, RectTransform* parent, int depth, UiCanvasLayout& out) {
  for (SceneObject* child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    RectTransform* rt = child->getComponent<RectTransform>();
    if (rt)
      rt->layout(parent->rect(), parent->localToCanvas());
    else
      rt = parent; // a plain object in a UI tree takes its parent's rect
    out.elements.push_back({child, rt, depth + 1});
    walk(*child, rt, depth + 1, out);
  }
}

bool underAnotherCanvas(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

} // namespace

std::vector<UiCanvasLayout> UiLayout::update(World& world, glm::ivec2 screen, bool overlaysOnly) {
  std::vector<UiCanvasLayout> world3d, overlays;
  for (const Ref<Canvas>& ref : CanvasRegistry::of(world).canvases()) {
    Canvas* canvas = ref.get();
    // First of all: the many world canvases (enemy bars) are passed over without touching their objects.
    if (overlaysOnly && canvas->renderMode != CanvasRenderMode::ScreenOverlay) continue;
    SceneObject* obj = &canvas->object();
    if (!canvas->enabled() || !obj->activeInHierarchy() || obj->pendingRemoval()) continue;
    // The first canvas component of the object is the one that counts.
    if (obj->getComponent<Canvas>() != canvas) continue;
    if (underAnotherCanvas(*obj)) continue;
    RectTransform* root = obj->getComponent<RectTransform>();
    if (!root) root = &obj->addComponent<RectTransform>();

    UiCanvasLayout layout;
    layout.canvas = canvas;
    if (canvas->renderMode == CanvasRenderMode::ScreenOverlay) {
      // The overlay root is the screen at canvas scale: canvas space has its origin at the
      // bottom-left corner of the window.
      layout.scaleFactor = canvas->scaleFactor(screen);
      const Vec2 size = canvas->canvasSize(screen);
      root->layoutAsRoot({0, 0, size.x, size.y}, glm::mat3(1.0f));
    } else {
      const Vec2 size = root->sizeDelta;
      root->layoutAsRoot({-root->pivot.x * size.x, -root->pivot.y * size.y, size.x, size.y}, glm::mat3(1.0f));
    }
    layout.elements.push_back({obj, root, 0});
    walk(*obj, root, 0, layout);
    (canvas->renderMode == CanvasRenderMode::ScreenOverlay ? overlays : world3d).push_back(std::move(layout));
  }
  std::stable_sort(overlays.begin(), overlays.end(), [](const UiCanvasLayout& a, const UiCanvasLayout& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  for (auto& o : overlays) world3d.push_back(std::move(o));
  return world3d;
}

} // namespace dr
