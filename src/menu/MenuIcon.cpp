/*
 * Shows one tab's picture and turns a press into the matching tab opener on the upgrades screen.
 * Hover goes through the same highlight methods that outside callers use, but only when the
 * profile is not mobile.
 */
#include "menu/MenuIcon.hpp"

#include "menu/Upgrades.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"

MenuIcon::MenuIcon() {
  registerOp("Over", [this] { Over(); });
  registerOp("Out", [this] { Out(); });
  registerOp("Click", [this] { Click(); });
}

void MenuIcon::start() {
  main = Main::instance;
  if (dr::Widget* w = mainSK.get()) {
    if (dr::TrackEntryPtr pick = w->state().setAnimation(1, "Type", false)) {
      pick->timeScale = 0;
      // Type 2 gives 1.6 frames, inside the second frame, so rounding cannot show a neighbouring
      // tab's picture.
      pick->trackTime = (static_cast<float>(type) - 0.4f) / dr::WidgetData::kFrameRate;
    }
  }
}

bool MenuIcon::mobile() const {
  const Main* P = main.get();
  // Without a profile the answer is false, so hover still works.
  return P && P->isMobile;
}

void MenuIcon::Over() {
  if (!mobile()) Select();
}

void MenuIcon::Out() {
  if (!mobile()) Deseect();
}

void MenuIcon::Select() {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(0, "Over", false);
}

void MenuIcon::Deseect() {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(0, "Out", false);
}

void MenuIcon::Click() {
  // The screen is looked up at each press, so no handle to it is kept here.
  Upgrades* screen = Upgrades::instance.get();
  if (!screen) return;
  switch (type) {
  case 1:
    screen->ShowHats();
    break;
  case 2:
    screen->ShowGuns();
    break;
  case 3:
    screen->ShowChallenges();
    break;
  case 4:
    screen->ShowPerks();
    break;
  case 5:
    screen->ShowPowers();
    break;
  default:
    break;
  }
}
