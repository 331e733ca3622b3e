/*
 * Links one perk icon to the selection held by the screen. A click moves curPerk from the old icon
 * to this one, refreshes the buy button, then highlights the icon and writes its description at
 * the profile's current level.
 */
#include "menu/Perk.hpp"

#include "menu/PerkBtn.hpp"
#include "menu/PerkTable.hpp"
#include "menu/Upgrades.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

Perk::Perk() {
  registerOp("Click", [this] { Click(); });
  registerOp("Over", [this] { Over(); });
}

void Perk::take() {
  // Handles are filled only while empty, so repeated calls are harmless and a click or selection
  // that comes before start still finds them.
  if (!main) main = Main::instance;
  if (!upgrades) upgrades = Upgrades::instance;
}

void Perk::start() {
  take();
  if (dr::Widget* w = mainSK.get())
    if (dr::TrackEntryPtr pick = w->state().setAnimation(0, "perk", false)) {
      pick->timeScale = 0;
      pick->trackTime = (static_cast<float>(type) - 0.4f) / dr::WidgetData::kFrameRate;
    }
}

void Perk::play(int track, const char* animation) {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(track, animation, false);
}

void Perk::Over() { play(1, "over"); }

void Perk::Click() {
  take();
  Upgrades* screen = upgrades.get();
  if (!screen) return;
  if (const Main* P = main.get(); P && P->soundManager) SoundManager::Play(P->soundManager->click);
  // The old icon is reached through curPerk, so it is deselected before the new type overwrites
  // that field. Zero or less means nothing is selected yet.
  if (screen->curPerk > 0 && static_cast<size_t>(screen->curPerk) <= screen->perks.size())
    if (Perk* old = screen->perks[static_cast<size_t>(screen->curPerk - 1)].get()) old->Deselect();
  screen->curPerk = type;
  // The button judges the perk in curPerk, so it is refreshed only after the assignment.
  if (PerkBtn* btn = screen->perkBtn.get()) btn->UpdateState();
  Select();
}

void Perk::Select() {
  take();
  play(2, "select");
  const Main* P = main.get();
  const Upgrades* screen = upgrades.get();
  if (P && screen)
    if (dr::Text* info = screen->perkInfo.get()) info->text = perks::description(type, perks::level(*P, type));
}

void Perk::Deselect() { play(2, "deselect"); }
