/*
 * Eases a running average of the real frame time in update and, while visible, draws its truncated
 * reciprocal as a label in lateUpdate.
 */
#include "ui/FPSDisplay.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/ImmediateGui.hpp"

int FPSDisplay::FramesPerSecond() const { return deltaTime > 0 ? static_cast<int>(1.0f / deltaTime) : 0; }

void FPSDisplay::update() {
  deltaTime += (world().time().unscaledDeltaTime - deltaTime) * kSmoothing;
  if (world().input().keyDown(kToggleKey)) visible = !visible;
}

void FPSDisplay::lateUpdate() {
  if (!visible) return;
  const glm::ivec2 screen = world().input().screenSize();
  // Multiplying before dividing keeps the percentage in integer arithmetic: a height of 1080 gives
  // 2160 / 100 = 21.
  const int h = screen.y * kHeightPercent / 100;
  dr::LabelStyle style;
  style.fontSize = static_cast<float>(h);
  style.color = {1, 1, 1, 1};
  style.alignment = dr::TextAnchor::UpperLeft;
  dr::ui::label(world(), {0, 0, static_cast<float>(screen.x), static_cast<float>(h)}, Text(), style);
}
