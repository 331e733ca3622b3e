/*
 * Announces a challenge level with sound, animation and text, and hides the pop-up once the
 * animation completes. Init can run before start, so the two share flags that keep start from
 * hiding a pop-up already shown.
 */
#include "profile/ShowChallenge.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Challenges.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

#include <string>

void ShowChallenge::start() {
  started_ = true;
  main = Main::instance;
  if (dr::Widget* w = mainSK.get()) {
    // The pop-up stays until its "show" animation on track 0 completes.
    w->state().onComplete(
        [this](dr::TrackEntry& entry) {
          // The bar on track 1 must not close the pop-up.
          if (entry.trackIndex() == 0) object().setActive(false);
        },
        this);
  }
  if (!shownEarly_) object().setActive(false);
}

void ShowChallenge::Init() {
  if (!started_) shownEarly_ = true;
  // Before start has run, main is still unset.
  Main* profile = main ? main.get() : Main::instance.get();
  if (profile)
    if (SoundManager* sounds = profile->soundManager.get()) SoundManager::Play(sounds->show);
  if (dr::Widget* w = mainSK.get()) {
    w->state().setAnimation(0, "show", false);
    if (auto bar = w->state().setAnimation(1, "bar", false)) {
      // Time scale 0 holds the bar at the track time set next.
      bar->timeScale = 0;
      bar->trackTime = kFullBar;
    }
  }
  const ChallengeInfo* c = Challenges::Find(type);
  if (!c || !profile) return;
  if (dr::Text* t = lv.get()) t->text = std::to_string(profile->*(c->level));
  if (dr::Text* t = info.get()) t->text = Challenges::Text(*profile, type);
}
