/*
 * Pays a finished run into the profile and shows it on the end window. Init takes the targets from
 * the run and starts the opening animation, whose events reveal the buttons and, with "reward",
 * set the counters going. From then on update moves the experience, the bar and the counters a
 * little each frame until they meet their targets. Doubling the take raises the coin and gem
 * targets, so the same counters run on. Restart and menu both leave through leaveTo, where
 * leaving_ blocks a second choice.
 */
#include "run/EndWnd.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "ui/Transition.hpp"

#include <algorithm>

namespace {

// The clamp keeps a long frame from stepping past `b`: with t = 1.4 the result is `b` itself.
float lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void show(dr::Text* t, bool on) {
  if (t) t->object().setActive(on);
}

// The cast drops the fraction while the counter runs: base 120 and shown 17.8 read "120 +17", the
// second part coloured.
std::string counterText(int32_t base, float shown) {
  return std::to_string(base) + " <color=#00FF11>+" + std::to_string(static_cast<int64_t>(shown)) + "</color>";
}

} // namespace

EndWnd::EndWnd() {
  registerOp("RewardClick", [this] { RewardClick(); });
  registerOp("RestartClick", [this] { RestartClick(); });
  registerOp("MenuClick", [this] { MenuClick(); });
  registerOp("RewardOver", [this] { RewardOver(); });
  registerOp("RestartOver", [this] { RestartOver(); });
  registerOp("MenuOver", [this] { MenuOver(); });
  registerOp("CloseWnd", [this] { CloseWnd(); });
}

// Both start and Init call this, because the run may open the window before its first frame;
// whichever comes first fills the handles.
void EndWnd::take() {
  if (!gm) gm = GM::instance;
  if (!main) main = Main::instance;
}

void EndWnd::start() {
  take();
  // Hidden until the run opens it; an opening that came first keeps it shown.
  if (!opened_) object().setActive(false);
}

void EndWnd::Init() {
  take();
  GM* run = gm.get();
  Main* P = main.get();
  if (!run || !P) {
    dr::log::error("End window: no run or no profile to show");
    return;
  }
  opened_ = true;
  leaving_ = false;
  if (dr::SceneObject* b = back.get()) b->setActive(true);
  // The target counts the experience already in the bar. With curXP 40, maxXP 100 and tempXP 90 it
  // is 130; if the bar crosses at 102, update subtracts that and 28 remain for the next level.
  tXP = P->curXP + run->tempXP;
  canXP = true;
  cCoins = cGems = 0;
  tCoins = static_cast<float>(run->curCoins);
  tGems = static_cast<float>(run->curGems);
  canReward = true;
  if (coinsUI) coinsUI->text = std::to_string(run->baseCoins);
  if (gemsUI) gemsUI->text = std::to_string(run->baseGems);
  if (dr::Widget* w = mainSK.get()) {
    w->state().setAnimation(0, "start", false);
    // One listener serves every opening; registering again in a second Init would handle each
    // event twice.
    if (eventListener_ == 0)
      eventListener_ =
          w->state().onEvent([this](dr::TrackEntry& entry, const dr::WidgetEvent& e) { HandleEvent(entry, e); }, this);
  }
  if (levelUI) levelUI->text = std::to_string(P->curLV);
  if (progressUI) progressUI->fillAmount = P->maxXP > 0 ? P->curXP / P->maxXP : 0;
}

void EndWnd::HandleEvent(dr::TrackEntry&, const dr::WidgetEvent& e) {
  if (e.name == "reward") {
    show(rewardUI.get(), true);
    updateText = true;
  } else if (e.name == "menu") {
    show(menuUI.get(), true);
  } else if (e.name == "restart") {
    show(restartUI.get(), true);
  } else if (e.name == "end") {
    if (dr::SceneObject* b = back.get()) b->setActive(false);
    object().setActive(false);
  }
}

void EndWnd::update() {
  if (!opened_) return; // nothing to transfer before the run has opened the window
  Main* P = main.get();
  if (!P) return;
  const float dt = world().time().deltaTime;

  if (canXP) {
    // Aiming at 1.25 times the target makes the approach end: a lerp towards tXP itself would slow
    // down without quite arriving. The overshoot is cut back to tXP below, which also ends the
    // transfer.
    P->curXP = lerp01(P->curXP, 1.25f * tXP, 1.5f * dt);
    if (P->curXP >= P->maxXP) {
      // The whole bar, overshoot included, is paid off; at most one level per frame.
      tXP -= P->curXP;
      // An overshoot past the run's total must not leave the profile with negative experience.
      tXP = std::max(tXP, 0.0f);
      P->LevelUp();
      if (levelUI) levelUI->text = std::to_string(P->curLV);
    }
    if (P->curXP >= tXP) {
      P->curXP = tXP;
      canXP = false;
    }
  }

  if (progressUI) progressUI->fillAmount = P->maxXP > 0 ? P->curXP / P->maxXP : 0;

  if (updateText) {
    GM* run = gm.get();
    const int32_t baseCoins = run ? run->baseCoins : 0, baseGems = run ? run->baseGems : 0;
    if (cCoins < tCoins) {
      // Same overshoot, capped by min. The counter covers 80 percent of the way to 1.25 * tCoins,
      // that is, all of tCoins, in about 0.8 seconds (ln 5 / 2) whatever the amount.
      cCoins = std::min(lerp01(cCoins, 1.25f * tCoins, 2 * dt), tCoins);
      if (coinsUI) coinsUI->text = counterText(baseCoins, cCoins);
    }
    if (cGems < tGems) {
      cGems = std::min(lerp01(cGems, 1.25f * tGems, 2 * dt), tGems);
      if (gemsUI) gemsUI->text = counterText(baseGems, cGems);
    }
  }
}

void EndWnd::RewardClick() {
  if (!canReward) return;
  canReward = false;
  // No advertisement plays: the doubled take is granted at once.
  successCallback();
  world().systemOrAdd<dr::Services>().gameAnalytics().rewardedVideoClick("2xReward", "unknown");
}

void EndWnd::successCallback() {
  if (Main* P = main.get()) {
    // Paid before the targets double, so the profile gains the plain take once more: with tCoins
    // 30 it gets 30, and the counter then runs on from 30 to 60.
    P->coins += static_cast<int32_t>(tCoins);
    P->gems += static_cast<int32_t>(tGems);
  }
  tCoins *= 2;
  tGems *= 2;
}

void EndWnd::RestartClick() {
  if (leaving_) return;
  const int stage = gm ? gm->curStage : 1;
  world().systemOrAdd<dr::Services>().gameAnalytics().levelRestart(stage, 1, "1");
  // The new run saves the profile first thing, so nothing is saved here.
  leaveTo(world().scenes().activeScene());
}

void EndWnd::MenuClick() {
  if (leaving_) return;
  if (Main* P = main.get()) {
    if (!P->firstTime) P->StartReviewProcess();
    // Saved before leaveTo, because the scene change may follow from there.
    P->SaveGame();
  }
  leaveTo("Upgrades");
}

void EndWnd::leaveTo(const std::string& scene) {
  // The scene fade covers the screen after its 0.2-second delay, then loads the scene; one it
  // refuses (no scene of that name) leaves the window open.
  if (Transition* fade = gm ? gm->transition.get() : nullptr) {
    if (!fade->Hide(scene, 0.2f)) return;
    leaving_ = true;
    CloseWnd();
    return;
  }
  // Without a fade object the window loads the scene itself after the same delay. The lambda holds
  // its own copy of the name, since the reference need not outlive this call.
  leaving_ = true;
  CloseWnd();
  // The scene fade's delay before the load.
  registerOp("LeaveScene", [this, scene] { world().scenes().load(scene); });
  invoke("LeaveScene", 0.2f);
}

void EndWnd::CloseWnd() {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(0, "end", false);
  show(coinsUI.get(), false);
  show(gemsUI.get(), false);
  if (dr::SceneObject* g = lvlGO.get()) g->setActive(false);
  show(rewardUI.get(), false);
  show(restartUI.get(), false);
  show(menuUI.get(), false);
}

void EndWnd::RewardOver() {
  if (!canReward) return;
  // Each hover plays on its own track, so it does not replace the open or close animation on track
  // 0.
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(1, "rewardOver", false);
}

void EndWnd::RestartOver() {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(2, "restartOver", false);
}

void EndWnd::MenuOver() {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(3, "menuOver", false);
}
