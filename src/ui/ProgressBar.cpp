/*
 * Runs the bar through three animations, with the widget's own event as the switch. Init delays
 * Show, Show plays "Start", and that animation's event makes HandleEvent put the frozen "Progress"
 * on the track and let update move it. Hide stops the easing and plays "End". mainTrack is
 * replaced at each of these changes, so update works on the entry now playing.
 */
#include "ui/ProgressBar.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"

#include <cmath>
#include <string>

ProgressBar::ProgressBar() {
  registerOp("Init", [this] { Init(); });
  registerOp("Show", [this] { Show(); });
  registerOp("Hide", [this] { Hide(); });
}

void ProgressBar::start() {
  gm = GM::instance;
  if (auto* w = mainSK.get()) {
    mainTrack = w->state().setAnimation(0, "Start", false);
    // Held on the first frame; Show sets a new entry that is not frozen, and that one brings the
    // bar in.
    if (mainTrack) mainTrack->timeScale = 0;
    w->state().onEvent([this](dr::TrackEntry& t, const dr::WidgetEvent& e) { HandleEvent(t, e); }, this);
  }
}

void ProgressBar::Init() { invoke("Show", 0.2f); }

void ProgressBar::Show() {
  if (auto* w = mainSK.get()) mainTrack = w->state().setAnimation(0, "Start", false);
  // Without a run or a spawner the day counts as 1, which also leaves the info box alone.
  const int day = gm && gm->spawner ? gm->spawner->curDay : 1;
  if (auto* t = progressText.get()) {
    t->text = "0%";
    t->object().setActive(true);
  }
  if (auto* t = curDay.get()) {
    t->text = "Day " + std::to_string(day);
    t->object().setActive(true);
  }
  if (day >= 2)
    if (auto* box = infoBox.get()) box->setActive(true);
}

void ProgressBar::HandleEvent(dr::TrackEntry& /*entry*/, const dr::WidgetEvent& e) {
  if (e.name != "Start") return;
  if (auto* w = mainSK.get()) {
    mainTrack = w->state().setAnimation(0, "Progress", false);
    if (mainTrack) {
      mainTrack->timeScale = 0;
      mainTrack->trackTime = 0;
    }
  }
  // The fill starts empty here, whatever goal was set before the event arrived.
  targetFrame = 0;
  updateBar = true;
}

void ProgressBar::UpdateState(float cur, float max) {
  // An empty wave has nothing left to kill: show it as done rather than dividing by zero.
  const float percent = max > 0 ? 100.0f - cur / max * 100.0f : 100.0f;
  // With 12 left of 20, percent is 100 - 60 = 40, the track time 1.33 and the text "40%".
  // Truncating keeps "100%" from showing while percent is still below 100.
  targetFrame = percent / 30.0f;
  if (auto* t = progressText.get()) t->text = std::to_string(static_cast<int>(std::trunc(percent))) + "%";
}

void ProgressBar::update() {
  // The flag is off while "Start" and "End" play, so the easing does not overwrite their track
  // times.
  if (!updateBar || !mainTrack) return;
  mainTrack->trackTime = dr::lerp(mainTrack->trackTime, targetFrame, 10.0f * world().time().deltaTime);
}

void ProgressBar::Hide() {
  updateBar = false;
  if (auto* w = mainSK.get()) mainTrack = w->state().setAnimation(0, "End", false);
  if (auto* t = progressText.get()) t->object().setActive(false);
  if (auto* t = curDay.get()) t->object().setActive(false);
}
