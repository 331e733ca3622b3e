/*
 * Lifts a text, waits out its delay, then eases its colours to their targets and removes its
 * object.
 */
#include "ui/ShowText.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/Text.hpp"

void ShowText::start() {
  if (auto* canvas = object().getComponentInParent<dr::Canvas>())
    if (dr::SceneObject* cam = world().findWithTag("MainCamera")) canvas->worldCamera = cam;
}

void ShowText::update() {
  const float dt = world().time().deltaTime;
  transform().translate(dr::Vec3(0, dt, 0), dr::Space::World);
  delay -= dt;
  if (delay >= 0) return;
  dr::Text* t = text.get();
  if (!t) return;
  t->color = dr::lerp(t->color, targetText, 6.0f * dt);
  if (auto* o = outline.get()) o->effectColor = dr::lerp(o->effectColor, targetOutline, 6.0f * dt);
  // Easing covers a share of the remaining gap each frame, so arrival is judged within a
  // tolerance; the outline is not waited for.
  if (dr::nearlyEqual(t->color, targetText, 1e-2f)) world().remove(object());
}
