#include "scenes/ScreenEffects.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/Material.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "run/GM.hpp"
#include "ui/FPSDisplay.hpp"
#include "ui/ScreenshotUtility.hpp"
#include "ui/Transition.hpp"

#include <memory>

namespace scenes {

using namespace dr;

// The wipe: a blue-black a shade darker than the end window's panel, with an ember-red edge.
constexpr Color kWipeColor{0.045f, 0.045f, 0.065f, 1};
constexpr Color kWipeEdge{0.62f, 0.12f, 0.08f, 1};
// The frame-rate readout starts hidden: it is a measuring tool, not part of the game's look.
constexpr bool kShowFramesPerSecond = false;

Transition& buildWipe(World& w, SceneObject* canvas) {
  SceneObject& wipeObj = w.createObject("Transition");
  auto material = std::make_shared<Material>(kWipeColor, ShaderKind::Wipe);
  material->setColor("_EdgeColor", kWipeEdge);
  // Drawn covered from the scene's very first picture, before the wipe's first frame runs.
  material->setFloat("_Step", Transition::kRevealStart);
  wipeObj.addComponent<MeshRenderer>("quad", material).castShadows = false;
  auto& wipe = wipeObj.addComponent<Transition>();
  wipe.curCanvas = canvas;
  return wipe;
}

void buildScreenEffects(World& w, GM& gm) {
  gm.transition = &buildWipe(w, w.find("HUD"));

  w.createObject("FPSDisplay").addComponent<FPSDisplay>().visible = kShowFramesPerSecond;
  w.createObject("ScreenshotUtility").addComponent<ScreenshotUtility>().m_ScreenshotKey = ScreenshotUtility::kGameKey;
}

} // namespace scenes
