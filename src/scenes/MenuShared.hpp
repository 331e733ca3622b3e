#pragma once
// What the three menu scenes share: the wipe with the frame-rate readout and the screenshot key,
// a camera, a sun, the scene-change buttons (a kit button with a Button and a glow behind it
// that the Button's widget animates) and the back control (a button and the Escape key).
#include "platform/core/Math.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Place.hpp"

#include <memory>
#include <string>

namespace dr {
class AnimatorController;
class Component;
class SceneObject;
class World;
} // namespace dr
class Button;
class Transition;

namespace scenes {

// The wipe over everything, hiding `canvas` when it covers; the frame-rate readout; the screenshot key.
Transition& buildMenuEffects(dr::World& w, dr::SceneObject& canvas);

// The main camera at `position` looking at `target`.
dr::SceneObject& buildMenuCamera(dr::World& w, dr::Vec3 position, dr::Vec3 target, float fieldOfView,
                                 dr::Color background);
// The sun at these Euler angles (degrees).
void buildMenuSun(dr::World& w, dr::Vec3 angles);
// The scene's ambient light, and fog of `fog` colour from `start` to `end` units.
void setMenuAtmosphere(dr::World& w, dr::Color ambient, dr::Color fog, float start, float end);

struct SceneButton {
  kit::Button button;
  ::Button& changer;
};
// A button that changes the scene (`type` as Button has it), bound to its Over, Out and PlayClick.
SceneButton sceneButton(dr::World& w, dr::SceneObject& parent, std::string name, const kit::Place& place,
                        kit::Look look, std::string text, int type, Transition& wipe, const char* icon = "");

// The character standing at ease, for the menus: its body's controller carries the int "weapon"
// (the gun id, 1..6) and plays a slow breath with a look around.
std::shared_ptr<const dr::AnimatorController> menuCharacterController();

// The back control at the canvas's top-left corner: a button and the Escape key, both calling
// `screen`'s "BackBtnClick".
void backControl(dr::World& w, dr::SceneObject& canvas, dr::Component& screen);

} // namespace scenes
