#include "platform/ui/Canvas.hpp"

#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

void Canvas::awake() { CanvasRegistry::of(world()).add(*this); }

CanvasRegistry& CanvasRegistry::of(World& world) { return world.systemOrAdd<CanvasRegistry>(); }

void CanvasRegistry::add(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
  canvas.uiScale_ = uiScale_;
}

void CanvasRegistry::setUiScale(float scale) {
  uiScale_ = std::isfinite(scale) ? std::clamp(scale, kMinUiScale, kMaxUiScale) : 1.0f;
  for (const Ref<Canvas>& c : canvases())
    if (Canvas* canvas = c.get()) canvas->uiScale_ = uiScale_;
}

const std::vector<Ref<Canvas>>& CanvasRegistry::canvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  return canvases_;
}

float Canvas::scaleFactor(glm::ivec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending the ratios in log space keeps the factor symmetric: a window twice as wide and half
  // as tall as the reference scales by 1 at match 0.5.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(w + (h - w) * clamp01(matchWidthOrHeight)) * uiScale_;
}

Vec2 Canvas::canvasSize(glm::ivec2 screen) const {
  const float f = scaleFactor(screen);
  return {std::max(0, screen.x) / f, std::max(0, screen.y) / f};
}

} // namespace dr
