/*
 * Eases one colour, shared by image and text, toward the shown colour and then back to the hidden
 * one; needShow picks the direction.
 */
#include "ui/InfoBox.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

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
    // Easing only approaches its goal, so a tolerance of 0.01 ends each phase.
    if (dr::nearlyEqual(tColor, color, 1e-2f)) needShow = false;
  } else {
    tColor = dr::lerp(tColor, targetColor, 8.0f * dt);
    apply();
    if (dr::nearlyEqual(tColor, targetColor, 1e-2f)) object().setActive(false);
  }
}

void InfoBox::apply() {
  if (auto* i = image.get()) i->color = tColor;
  if (auto* t = text.get()) t->color = tColor;
}
