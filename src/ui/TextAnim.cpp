/*
 * Runs a banner as three overlapping timelines that one InitText call starts: the typing routine,
 * the delayed Hide and the widget's animation. InitText leaves the full text in targetString and
 * the day flag in showProgress, which the later steps read. Hide clears the text and starts the
 * day's progress, while the animation's completion switches the widget off; neither waits for the
 * other.
 */
#include "ui/TextAnim.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "ui/ProgressBar.hpp"

TextAnim::TextAnim() {
  registerRoutine("Show", [this] { return Show(); });
  registerOp("Hide", [this] { Hide(); });
}

void TextAnim::start() {
  main = Main::instance;
  gm = GM::instance;
  if (auto* w = sk.get()) w->state().onComplete([this](dr::TrackEntry& e) { onComplete(e); }, this);
  InitText(1);
}

void TextAnim::InitText(int t) {
  dr::Widget* w = sk.get();
  // onComplete switches this object off when an animation ends, so it must be on again before the
  // next one is set.
  if (w) w->object().setActive(true);
  const char* animation = nullptr;
  if (t == 1) {
    const int day = gm && gm->spawner ? gm->spawner->curDay : 1;
    targetString = "DAY " + std::to_string(day);
    animation = "Day";
    showProgress = true;
  } else if (t == 2 || t == 3) {
    targetString = t == 2 ? "VICTORY" : "YOU DIED";
    animation = t == 2 ? "Victory" : "Death";
    if (auto* bar = progressBar.get()) bar->Hide();
  } else {
    return;
  }
  if (w) w->state().setAnimation(0, animation, false);
  // Both kinds of banner leave a non-empty string here, so the division is sound; "DAY 1" has 5
  // characters and gets 0.06 seconds for each.
  textSpeed = 0.3f / static_cast<float>(targetString.size());
  curString.clear();
  if (auto* text = curText.get()) text->text.clear();
  // A banner shown while the last one is still typing starts over.
  stopRoutine("Show");
  startRoutine("Show");
  invoke("Hide", 1.7f);
  const Main* profile = main ? main.get() : Main::instance.get();
  if (profile)
    if (auto* sounds = profile->soundManager.get()) SoundManager::Play(sounds->showUI);
}

dr::Routine TextAnim::Show() {
  size_t i = 0;
  while (i < targetString.size()) {
    co_await dr::waitSeconds(textSpeed);
    curString = targetString.substr(0, i + 1);
    if (auto* text = curText.get()) text->text = curString;
    ++i;
  }
}

void TextAnim::Hide() {
  if (auto* text = curText.get()) text->text.clear();
  // Cleared below, so one day banner sets up the progress bar once.
  if (showProgress) {
    if (GM* run = gm.get()) run->canBoss = true;
    if (auto* bar = progressBar.get()) bar->Init();
    showProgress = false;
  }
}

void TextAnim::onComplete(dr::TrackEntry& /*entry*/) {
  if (auto* w = sk.get()) w->object().setActive(false);
  if (targetString == "VICTORY")
    if (Main* profile = main.get(); profile && profile->adTimer > 180) profile->adTimer = 0;
}
