/*
 * Sells one level of the screen's selected perk for one skill point. CanBuy is the single test
 * behind the look, the hover and the purchase, so the three agree. UpdateState turns its answer
 * into the frame, the interactable flag and the reason line, and has to run again whenever the
 * selection, the level or the points change.
 */
#include "menu/PerkBtn.hpp"

#include "menu/PerkTable.hpp"
#include "menu/Upgrades.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

PerkBtn::PerkBtn() {
  registerOp("Click", [this] { Click(); });
  registerOp("Over", [this] { Over(); });
}

void PerkBtn::take() {
  if (!main) main = Main::instance;
  if (!upgrades) upgrades = Upgrades::instance;
}

void PerkBtn::start() {
  take();
  if (dr::Widget* w = mainSK.get()) {
    state = w->state().setAnimation(0, "state", false);
    // Time scale 0 stops playback, so the shown frame changes only when UpdateState sets the track
    // time.
    if (state) state->timeScale = 0;
  }
  UpdateState();
}

bool PerkBtn::CanBuy() const {
  const Main* P = main.get();
  const Upgrades* screen = upgrades.get();
  if (!P || !screen || screen->curPerk <= 0 || P->skillPoints <= 0) return false;
  return perks::belowCap(screen->curPerk, perks::level(*P, screen->curPerk));
}

void PerkBtn::UpdateState() {
  take();
  const bool on = CanBuy();
  if (state) state->trackTime = on ? kOn : kOff;
  if (dr::PointerTarget* t = target.get()) t->interactable = on;
  if (dr::Text* r = reason.get()) {
    const Main* P = main.get();
    const Upgrades* screen = upgrades.get();
    // The order decides which reason wins: a perk at its cap with no points left says "Maximum
    // level".
    if (on || !P || !screen)
      r->text.clear();
    else if (screen->curPerk <= 0)
      r->text = "Choose a perk";
    else if (!perks::belowCap(screen->curPerk, perks::level(*P, screen->curPerk)))
      r->text = "Maximum level";
    else
      r->text = "No skill points";
  }
}

void PerkBtn::Over() {
  if (!CanBuy()) return;
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(1, "over", false);
}

void PerkBtn::Click() {
  take();
  if (!CanBuy()) return;
  Main* P = main.get();
  Upgrades* screen = upgrades.get();
  if (P->soundManager) SoundManager::Play(P->soundManager->text);
  // This points into the profile itself, so the increment is stored at once and the description
  // below already shows the new level.
  int32_t* lvl = perks::levelField(*P, screen->curPerk);
  *lvl += 1;
  if (dr::Text* info = screen->perkInfo.get()) info->text = perks::description(screen->curPerk, *lvl);
  P->skillPoints -= 1;
  screen->UpdatePerks();
  // Runs after the point is spent, so using the last one turns the button off at once.
  UpdateState();
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(1, "over", false);
}
