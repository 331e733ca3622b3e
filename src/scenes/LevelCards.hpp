#pragma once
// The run-upgrade cards of the level scenes: three cards side by side on their own canvas (over
// the HUD, under the end window), each with its widget (frame, glow, icon disc and the icon
// strip), its rich text and its button ("UpgradeButton1" .. "UpgradeButton3"). The first card's
// widget also carries the dimmed backdrop and the title, so they come and go with the cards.
//
// Widget animations: "Start" (track 0, the card springs in), "Over" / "Out" (track 1, the
// hover), "Select" / "No" (track 2, the chosen card and the others), "Icon" (track 3, one frame
// per upgrade id 1..25, frozen by the card).
#include "platform/core/World.hpp"

#include <array>
#include <memory>

namespace dr {
class WidgetData;
}
class GM;

namespace scenes {

// The icon of each upgrade, entry id - 1: a picture of the UI atlas.
extern const std::array<const char*, 25> kUpgradeIcons;

// Builds the three cards, hidden until the run opens the choice, and hands them to the run manager.
void buildLevelCards(dr::World& world, GM& gm);

// A card's widget; the first card's adds the backdrop and the title.
std::shared_ptr<const dr::WidgetData> upgradeCardWidget(bool withHeader);

} // namespace scenes
