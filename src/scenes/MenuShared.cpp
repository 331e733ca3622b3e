#include "scenes/MenuShared.hpp"
#include "ui/Transition.hpp"

#include "menu/BackKey.hpp"
#include "menu/Button.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "scenes/ScreenEffects.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/FPSDisplay.hpp"
#include "ui/ScreenshotUtility.hpp"

#include <cmath>
#include <memory>

namespace scenes {

using namespace dr;

namespace {

constexpr float kGlowMargin = 30;  // canvas units the glow reaches beyond the button
constexpr float kGlowTime = 0.15f; // seconds a hover's glow takes to come and go
constexpr Color kGlow{1, 0.85f, 0.45f, 1};
constexpr bool kShowFramesPerSecond = false; // a measuring tool, not part of the look

// An upright window would crop the menus' rooms to a sliver: below this aspect the camera's
// vertical field of view widens so that the view stays at least this wide.
constexpr float kNarrowestAspect = 1.2f;

// Widens its camera's vertical field of view in windows narrower than kNarrowestAspect.
class KeepWidth : public Component {
public:
  float fieldOfView = 50; // preset: degrees, the view at kNarrowestAspect and wider

protected:
  void update() override {
    auto* cam = object().getComponent<Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    if (aspect <= 0 || aspect >= kNarrowestAspect) {
      cam->fieldOfView = fieldOfView;
      return;
    }
    const float half = std::tan(glm::radians(fieldOfView) * 0.5f) * kNarrowestAspect / aspect;
    cam->fieldOfView = glm::degrees(2 * std::atan(half));
  }
};

// The glow behind a scene-change button: "Over" brings it up, "Out" takes it away, "Click"
// flashes it and lets it fade.
std::shared_ptr<const WidgetData> buttonGlow(Vec2 size) {
  WidgetData d;
  WidgetPart glow{"glow", WidgetPartKind::Picture, "roundedRect", size + Vec2(kGlowMargin, kGlowMargin)};
  glow.setup.color = withAlpha(kGlow, 0);
  d.parts = {glow};
  WidgetAnimation over{"Over"}, out{"Out"}, click{"Click"};
  over.color("glow", 0, withAlpha(kGlow, 0)).color("glow", kGlowTime, withAlpha(kGlow, 0.45f));
  over.scale("glow", 0, {0.96f, 0.9f}).scale("glow", kGlowTime, {1, 1});
  out.color("glow", 0, withAlpha(kGlow, 0.45f)).color("glow", kGlowTime, withAlpha(kGlow, 0));
  click.color("glow", 0, withAlpha({1, 1, 1, 1}, 0.9f)).color("glow", 0.4f, withAlpha(kGlow, 0));
  click.scale("glow", 0, {1, 1}).scale("glow", 0.4f, {1.12f, 1.25f});
  d.animations = {over, out, click};
  return WidgetData::make(std::move(d));
}

} // namespace

Transition& buildMenuEffects(World& w, SceneObject& canvas) {
  Transition& wipe = buildWipe(w, &canvas);
  w.createObject("FPSDisplay").addComponent<FPSDisplay>().visible = kShowFramesPerSecond;
  w.createObject("ScreenshotUtility").addComponent<ScreenshotUtility>().m_ScreenshotKey = ScreenshotUtility::kGameKey;
  return wipe;
}

SceneObject& buildMenuCamera(World& w, Vec3 position, Vec3 target, float fieldOfView, Color background) {
  SceneObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = position;
  cam.transform().lookAt(target);
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = fieldOfView;
  camera.backgroundColor = background;
  cam.addComponent<KeepWidth>().fieldOfView = fieldOfView;
  return cam;
}

void setMenuAtmosphere(World& w, Color ambient, Color fog, float start, float end) {
  RenderSettings& rs = RenderSettings::of(w);
  rs.ambientLight = ambient;
  rs.fog = true;
  rs.fogColor = fog;
  rs.fogStartDistance = start;
  rs.fogEndDistance = end;
}

void buildMenuSun(World& w, Vec3 angles) {
  SceneObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles(angles);
  sun.addComponent<DirectionalLight>();
}

SceneButton sceneButton(World& w, SceneObject& parent, std::string name, const kit::Place& place, kit::Look look,
                        std::string text, int type, Transition& wipe, const char* icon) {
  // The glow sits under the button, so it is made first. A widget draws round its pivot, so the
  // glow's element keeps the button's rect but pivots on its centre whatever the button's pivot.
  kit::Place glowPlace = place;
  if (!place.stretched) {
    glowPlace.pos += (kit::kCentre - place.pivot) * place.size;
    glowPlace.pivot = kit::kCentre;
  }
  SceneObject& glowObj = kit::element(w, parent, name + "Glow", glowPlace);
  auto& glow = glowObj.addComponent<Widget>(buttonGlow(place.size));
  kit::Button b = kit::button(w, parent, std::move(name), place, look, std::move(text), icon);
  auto& changer = b.object.addComponent<::Button>();
  changer.type = type;
  changer.transition = &wipe;
  changer.mainSK = &glow;
  b.target.bindClick(changer, "PlayClick").bindEnter(changer, "Over").bindLeave(changer, "Out");
  return {b, changer};
}

std::shared_ptr<const AnimatorController> menuCharacterController() {
  static const std::shared_ptr<const AnimatorController> shared = [] {
    constexpr float kBreath = 3.2f; // seconds per breath
    AnimationClip idle;
    idle.name = "idle";
    idle.length = kBreath * 2;
    idle.parts = {
        PartCurve{"rig",
                  {PartKey::at(0, {0, 0, 0}), PartKey::at(kBreath * 0.5f, {0, 0.02f, 0}),
                   PartKey::at(kBreath, {0, 0, 0}), PartKey::at(kBreath * 1.5f, {0, 0.02f, 0}),
                   PartKey::at(kBreath * 2, {0, 0, 0})}},
        PartCurve{"head",
                  {PartKey::at(0, {0, 0, 0}, {0, 0, 0}), PartKey::at(kBreath * 0.6f, {0, 0, 0}, {4, -18, 0}),
                   PartKey::at(kBreath, {0, 0, 0}, {0, 0, 0}), PartKey::at(kBreath * 1.5f, {0, 0, 0}, {-3, 14, 0}),
                   PartKey::at(kBreath * 2, {0, 0, 0}, {0, 0, 0})}}};
    AnimatorController c;
    c.parameters = {{"weapon", AnimatorParameterType::Int, 1}};
    c.clips = {idle};
    c.layers = {AnimatorLayer("Base", 1, "Idle", {AnimatorState("Idle", "idle")})};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

void backControl(World& w, SceneObject& canvas, Component& screen) {
  kit::Button back =
      kit::button(w, canvas, "BackButton", {.pos = {40, -40}, .size = {250, 100}, .anchor = {0, 1}, .pivot = {0, 1}},
                  kit::Look::MenuButton, "BACK", "arrowLeft");
  back.target.bindClick(screen, "BackBtnClick");
  auto& key = w.createObject("BackKey").addComponent<BackKey>();
  key.target = &screen;
}

} // namespace scenes
