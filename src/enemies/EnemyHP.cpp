/*
 * Shows health by setting the times of stopped animation tracks. Init creates the tracks, so it
 * comes before any gauge can move. UpdateHP then sets red and the look directly but gives white
 * only a goal, which update approaches frame by frame.
 */
#include "enemies/EnemyHP.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/widgets/Widget.hpp"
#include "ui/SettingsEffects.hpp"

#include <algorithm>
#include <cmath>

namespace {
// With timeScale 0 the track holds the time written to it, so trackTime serves as a gauge level.
dr::TrackEntryPtr frozen(dr::Widget& w, int track, const char* name, float at) {
  dr::TrackEntryPtr e = w.state().setAnimation(track, name, false);
  if (e) {
    e->timeScale = 0;
    e->trackTime = at;
  }
  return e;
}
} // namespace

void EnemyHP::Init(float curHP, float maxHP, bool b) {
  if (dr::Canvas* canvas = object().getComponent<dr::Canvas>()) {
    dr::Ref<dr::SceneObject>& cam = camera_.in(world());
    // The cached camera is looked up again once it is gone, inactive or being removed.
    if (!cam || cam->pendingRemoval() || !cam->activeInHierarchy())
      if (dr::Camera* c = dr::Camera::main(world())) cam = &c->object();
    canvas->worldCamera = cam;
  }
  transform().setParent(nullptr, true);
  if (dr::Widget* w = mainSK.get()) {
    redBar = frozen(*w, 0, "red", kFull);
    whiteBar = frozen(*w, 1, "white", kFull);
    type = frozen(*w, 2, "type", 0);
  }
  curWhiteTrack = kFull;
  UpdateHP(curHP, maxHP, b);
}

void EnemyHP::UpdateHP(float curHP, float maxHP, bool b) {
  // 50 of 200 health gives 0.25 x 3.33 = 0.83; a maxHP of zero gives an empty bar.
  const float f = maxHP > 0 ? std::max(curHP, 0.0f) / maxHP * kFull : 0;
  whiteFrame = f;
  if (redBar) redBar->trackTime = f;
  if (type) type->trackTime = b ? kArmoured : 0;
}

void EnemyHP::onEnable() {
  if (const dr::SceneObject* t = target.get()) transform().setPosition(t->transform().position() + pos);
  applyPalette();
}

void EnemyHP::applyPalette() {
  const bool safe = SettingsEffects::ColourSafe(world());
  dr::Widget* w = mainSK.get();
  if (!w || safe == safeShown_) return;
  if (safe)
    w->setPartColor("red", SettingsEffects::kSafeEnemyBar);
  else
    w->clearPartColor("red");
  safeShown_ = safe;
}

void EnemyHP::update() {
  const dr::SceneObject* t = target.get();
  // Detached in Init, the bar has to remove itself when its enemy goes.
  if (!t || t->pendingRemoval()) {
    world().remove(object());
    return;
  }
  transform().setPosition(t->transform().position() + pos);
  // Each frame closes a share of the gap, a tenth at 60 frames per second, so the snap below is
  // what ends the approach.
  curWhiteTrack = dr::lerp(curWhiteTrack, whiteFrame, kWhiteRate * world().time().deltaTime);
  if (std::abs(curWhiteTrack - whiteFrame) < kSnap) curWhiteTrack = whiteFrame;
  if (whiteBar) whiteBar->trackTime = curWhiteTrack;
  applyPalette(); // the pause panel may switch it while the bar is up
}
