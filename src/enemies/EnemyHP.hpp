#pragma once
// EnemyHP: the health bar floating over an enemy, a widget on a world-space canvas. Its widget
// plays three frozen gauges: "red" on track 0 (the health, at once), "white" on track 1 (a
// trailing fill that eases down to the red one at 6 per second and snaps to it within 0.025) and
// "type" on track 2 (the plain look at 0, the armoured look at 1.6). A fill of x percent is the
// track time x / 30, so a full bar is 100 / 30.
//
// Init (from Enemy::SetPoint) detaches the bar from the enemy, so it never turns with it; the
// bar then follows `target` at `pos` above it. The enemy shows it from the first hit, refreshes
// it after every change of health (UpdateHP) and removes it at death.
//
// With the colour-safe palette the health fill is orange instead of red (SettingsEffects).
//
// Hooks: onEnable (to its place at once, the palette), update (follows the target; the white
// fill's easing; the palette; goes when the target has gone).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Slab.hpp"
#include "platform/core/WorldLocal.hpp"
#include "platform/widgets/TrackEntry.hpp"

namespace dr {
class Canvas;
class SceneObject;
class Widget;
} // namespace dr

class EnemyHP : public dr::Component {
public:
  DR_SLAB_ALLOCATED(EnemyHP)
  static constexpr float kFull = 100.0f / 30.0f; // track time of a full bar
  static constexpr float kArmoured = 1.6f;       // "type" track time of the armoured look
  static constexpr float kWhiteRate = 6;         // the white fill's easing, per second
  static constexpr float kSnap = 0.025f;         // the white fill snaps when this close

  dr::Ref<dr::Widget> mainSK;      // the bar's widget, set by the template
  dr::Ref<dr::SceneObject> target; // the enemy it follows, set by the template
  dr::Vec3 pos{0, 2.85f, 0};       // offset from the target's position
  dr::TrackEntryPtr redBar;        // track 0, "red"
  dr::TrackEntryPtr whiteBar;      // track 1, "white"
  float whiteFrame = 0;            // track time the white fill moves to
  float curWhiteTrack = 0;         // the white fill's current track time
  dr::TrackEntryPtr type;          // track 2, "type"

  // Once, at placement: the camera, the detachment, the three frozen tracks at full, then UpdateHP.
  void Init(float curHP, float maxHP, bool b);
  // After every change of health: the red fill drops at once to max(curHP, 0) / maxHP; the look
  // is armoured while `b`.
  void UpdateHP(float curHP, float maxHP, bool b);

  float redTime() const { return redBar ? redBar->trackTime : 0; }
  float whiteTime() const { return whiteBar ? whiteBar->trackTime : 0; }
  float typeTime() const { return type ? type->trackTime : 0; }

protected:
  void onEnable() override; // shown: straight to its place over the target
  void update() override;

private:
  bool safeShown_ = false; // the bar wears the colour-safe fill
  void applyPalette();

  // The scene's main camera, looked up once per world rather than at every enemy's placement.
  static inline dr::WorldValue<dr::Ref<dr::SceneObject>> camera_;
};
