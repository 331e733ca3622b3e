/*
 * Brings requested render settings into their allowed ranges; a quality level goes through the
 * same setters as a single change.
 */
#include "platform/gfx/model/RenderSettings.hpp"

#include "platform/core/World.hpp"

#include <algorithm>

namespace dr {

RenderSettings& RenderSettings::of(World& world) { return world.systemOrAdd<RenderSettings>(); }

void RenderSettings::setRenderScale(float s) {
  // std::clamp would hand NaN straight back, since comparisons with it are false.
  if (!(s == s)) return; // NaN changes nothing
  renderScale_ = std::clamp(s, 0.25f, 2.0f);
}

void RenderSettings::setMsaaSamples(int n) { msaaSamples_ = n <= 1 ? 1 : (n < 4 ? 2 : 4); }

void RenderSettings::setShadowResolution(int texels) {
  if (texels <= 0) {
    shadowResolution_ = 0;
    return;
  }
  // Rounds up to a power of two: 700 gives 1024, and 5000 stops at 4096.
  int r = 256;
  while (r < texels && r < 4096) r *= 2;
  shadowResolution_ = r;
}

bool RenderSettings::applyQualityLevel(int level) {
  // Guarded so that an unknown level leaves both fields alone.
  if (level >= 1 && level <= 3) decorationDetail = level, adaptiveScale = level < 3;
  switch (level) {
  case 1:
    setRenderScale(0.55f), setMsaaSamples(1), setShadowResolution(0);
    return true;
  case 2:
    setRenderScale(0.83f), setMsaaSamples(2), setShadowResolution(1024);
    return true;
  case 3:
    setRenderScale(1.0f), setMsaaSamples(4), setShadowResolution(2048);
    return true;
  default:
    return false;
  }
}

} // namespace dr
