#pragma once
// The options panel's second window: the player's settings on three tabbed pages (GAME, VIDEO,
// AUDIO), -/+ steppers with a bar for the percentages and the frame cap, ON/OFF switches for the
// rest, and a BACK button to the options window.
namespace dr {
class SceneObject;
class World;
} // namespace dr
class MoreOptions;

namespace scenes {

// Builds the window, hidden, under `root` (the options panel's root), covering `optionsWindow`
// while it is open. Its CONTROLS page opens the key bindings' panel, built under `controlsParent`.
MoreOptions& buildMoreOptions(dr::World& world, dr::SceneObject& root, dr::SceneObject& optionsWindow,
                              dr::SceneObject& controlsParent);

} // namespace scenes
