/*
 * Stores two places per element and applies one only when the width test changes its answer, so
 * between changes other code can move the elements undisturbed.
 */
#include "scenes/MenuLayout.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace scenes {

void MenuLayout::add(dr::RectTransform& rect, const kit::Place& wide, const kit::Place& narrow, bool keepPosition,
                     float narrowScale) {
  entries.push_back({&rect, wide, narrow, keepPosition, narrowScale});
}

void MenuLayout::update() {
  const auto* canvas = object().getComponent<dr::Canvas>();
  const glm::ivec2 screen = world().input().screenSize();
  if (!canvas || screen.x <= 0) return;
  // Pixels over scale factor give canvas units: 700 at 0.5 is 1400, narrow; exactly 1500 stays
  // wide.
  const int now = static_cast<float>(screen.x) / canvas->scaleFactor(screen) < kNarrowWidth ? 1 : 0;
  // The initial -1 matches neither shape, so the first measure places every entry; one added later
  // waits for the next change.
  if (now == narrow_) return;
  narrow_ = now;
  for (const Entry& e : entries) {
    dr::RectTransform* rt = e.rect.get();
    if (!rt) continue;
    // Saved first, since applying the place sets a new position.
    const dr::Vec2 keep = rt->anchoredPosition;
    kit::applyPlace(*rt, now ? e.narrow : e.wide);
    if (e.keepPosition) rt->anchoredPosition = keep;
    // Only elements that shrink own their scale (a button's look eases its own).
    if (e.narrowScale != 1) {
      const float s = now ? e.narrowScale : 1;
      rt->object().transform().localScale = {s, s, 1};
    }
  }
}

} // namespace scenes
