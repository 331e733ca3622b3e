#pragma once
// The options panel: a dark backdrop and a window with the sound and music switches, the three
// quality levels, the MORE button to the player's other settings (MoreOptionsPanel) and, in a
// level, the pause panel's resume and give-up buttons. Its widget
// ("OptionsWidget" data) opens the window ("start"), marks the chosen quality ("lowQuality",
// "normalQuality", "highQuality"), slides the two switches ("musicBtnOn", "musicBtnOff",
// "soundBtnOn", "soundBtnOff") and shows the give-up button's plate ("menuBtn", frozen).
#include "platform/core/World.hpp"

#include <memory>

namespace dr {
struct Report;
class SceneObject;
class WidgetData;
} // namespace dr
class Options;

namespace scenes {

// Builds the panel, closed, under `parent` (a canvas, or an element that covers the screen: the
// backdrop fills it). In a level (`inLevel`) it is the pause panel: type 2, with the give-up
// button. The caller binds what opens it (Options::OptionsBtnClick) and fills hideObjects.
Options& buildOptionsPanel(dr::World& world, dr::SceneObject& parent, bool inLevel);

std::shared_ptr<const dr::WidgetData> optionsWidget();

// What a headless run reports about the panel of the current scene: open or not, the time scale
// and the quality level in use.
void reportOptions(dr::World& world, dr::Report& out);

} // namespace scenes
