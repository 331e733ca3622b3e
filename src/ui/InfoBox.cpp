#include "ui/InfoBox.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <cmath>

namespace {
bool sameColor(const dr::Color& a, const dr::Color& b) {
  constexpr float eps = 1e-2f;
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
         std::abs(a.a - b.a) < eps;
}
} // namespace

void InfoBox::onEnable() {
  tColor = targetColor;
  apply();
  needShow = true;
}

void InfoBox::update() {
  const float dt = world().time().deltaTime;
  if (needShow) {
    tColor = dr::lerp(tColor, color, 6.0f * dt);
    apply();
    if (sameColor(tColor, color)) needShow = false;
  } else {
    tColor = dr::lerp(tColor, targetColor, 8.0f * dt);
    apply();
    if (sameColor(tColor, targetColor)) object().setActive(false);
  }
}

void InfoBox::apply() {
  if (auto* i = image.get()) i->color = tColor;
  if (auto* t = text.get()) t->color = tColor;
}
