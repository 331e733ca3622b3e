#pragma once
// Transition: the full-screen wipe. It reveals its scene when the scene starts and covers the
// screen before another scene is loaded by name. The wipe is this object's renderer, drawn by the
// engine over the 3D scene and the UI with a material whose "_Step" says how much is covered
// (0 or less: nothing; 0.75 or more: everything).
//
// Hooks: awake (the "_Step" id), start (widens the wipe by the camera's aspect, takes the material,
// starts the reveal), update (eases `t`, ends the reveal or loads the scene, writes "_Step").
// Operations by name: "StartHide" (the delayed start of a cover).
// Called by: the end window's restart and menu buttons (Hide); the menus' play and back buttons.
// Both wipes run on scaled game time.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <memory>
#include <string>

namespace dr {
class Material;
class SceneObject;
} // namespace dr

class Transition : public dr::Component {
public:
  static constexpr float kRevealStart = 0.75f; // `t` when a reveal starts
  static constexpr float kRevealGoal = -0.5f;  // what a reveal eases towards
  static constexpr float kRevealEnd = -0.2f;   // a reveal ends once `t` is below this
  static constexpr float kCoverGoal = 1.5f;    // what a cover eases towards
  static constexpr float kCoverEnd = 1.0f;     // the scene loads once `t` is above this

  Transition();

  dr::Ref<dr::SceneObject> curCanvas; // preset: the UI hidden when a cover starts (may be none)

  // Covers the screen `delay` seconds of game time from now, then loads `name`. A name with no
  // scene is refused at once with a log line (false) and nothing changes; so is a second request
  // while a cover is already on its way (the first destination stands).
  bool Hide(const std::string& name, float delay);
  // Starts the reveal again.
  void Show();
  // Starts the cover now (reached by name from Hide's delayed call).
  void StartHide();

  float step() const { return t; }
  bool running() const { return lerp; }
  bool revealing() const { return show; }
  bool covering() const { return hide; }
  const std::string& target() const { return scene; }

protected:
  void awake() override;
  void start() override;
  void update() override;

private:
  int hStep = 0;                          // id of the material float "_Step"
  std::shared_ptr<dr::Material> material; // the wipe's own material, taken at the first frame
  float t = kRevealStart;                 // the wipe's progress, written to "_Step"
  bool lerp = false;                      // a wipe is running
  bool show = false;                      // the running wipe reveals the scene
  bool hide = false;                      // the running wipe covers the screen
  std::string scene;                      // the scene to load when the cover is complete
};
