// Frame cost of the animation step: many characters with a walking blend and a gun layer that
// fires events, and many HUD widgets playing three tracks each.
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/World.hpp"
#include "platform/widgets/Widget.hpp"

#include <benchmark/benchmark.h>

namespace dr {
namespace {

// Builds characters and HUD widgets from clip data made in code, then times how long a world takes
// to step by 1/60 s with them in it. Each benchmark makes its data once and shares it by pointer
// between its objects, gives each object its own parameters or track times, and only then enters
// the timed loop. Clip events end in plain counters. States, parts, parameters and events are tied
// together by name strings, so a rename has to be made at both ends.
AnimationClip limbClip(const char* name, float length, float swing) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  for (const char* part : {"body", "head", "armL", "armR", "legL", "legR"}) {
    PartCurve curve{part, {}};
    // Five keys at quarters of the clip: walk (length 1, swing 30) gets -30, 30, -30, 30, -30 at
    // 0, 0.25, 0.5, 0.75 and 1, so the swing ends where it began. length * k is a float before the
    // division, so nothing truncates.
    for (int k = 0; k <= 4; ++k)
      curve.keys.push_back(PartKey::at(length * k / 4, {0, 0.02f * k, 0}, {swing * ((k % 2) ? 1.0f : -1.0f), 0, 0}));
    c.parts.push_back(curve);
  }
  return c;
}

std::shared_ptr<const AnimatorController> characterController() {
  using Mode = AnimatorConditionMode;
  AnimatorController c;
  c.parameters = {{"forward", AnimatorParameterType::Float},
                  {"turn", AnimatorParameterType::Float},
                  {"moveSpeed", AnimatorParameterType::Float, 1},
                  {"fire", AnimatorParameterType::Bool},
                  {"fireRate", AnimatorParameterType::Float, 1}};
  c.clips = {limbClip("idle", 2, 2), limbClip("walk", 1, 30), limbClip("back", 1, 20), limbClip("side", 1, 15)};
  AnimationClip shoot;
  shoot.name = "shoot";
  shoot.length = 0.3f;
  shoot.parts = {{"gun", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.05f, {0, 0, -0.1f}), PartKey::at(0.3f, {0, 0, 0})}}};
  shoot.events = {{0.0f, "Shot"}};
  AnimationClip holdClip;
  holdClip.name = "hold";
  holdClip.parts = {{"gun", {PartKey::at(0, {0, 0, 0})}}};
  c.clips.push_back(shoot);
  c.clips.push_back(holdClip);

  AnimatorState move{"Move", "", 1, "moveSpeed"};
  // Points are (turn, forward). The first character sits at (-0.2, 0.3), among idle, walk and the
  // left-hand side entry; one clip serves both sides.
  move.blend = {{"idle", {0, 0}}, {"walk", {0, 1}}, {"back", {0, -1}}, {"side", {1, 0}}, {"side", {-1, 0}}};
  move.blendX = "turn";
  move.blendY = "forward";
  AnimatorState hold{"Hold", "hold"}, fire{"Fire", "shoot", 1, "fireRate"};
  hold.transitions = {{"Fire", {{Mode::If, "fire"}}, 0.05f}};
  fire.transitions = {{"Hold", {{Mode::IfNot, "fire"}}, 0.05f}};
  c.layers = {{"Body", 1, "Move", {move}}, {"Gun", 1, "Hold", {hold, fire}}};
  return AnimatorController::make(std::move(c));
}

class Shots : public Component {
public:
  long long shots = 0;

protected:
  void awake() override {
    // The lambda holds this, so it is valid only while the component lives.
    registerOp("Shot", [this] { ++shots; });
  }
};

void BM_AnimatorsFrame(benchmark::State& state) {
  World world;
  auto controller = characterController();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = world.createObject("zombie");
    o.addComponent<Shots>();
    Animator& a = o.addComponent<Animator>(controller);
    a.setFloat("forward", 0.3f + 0.001f * i);
    a.setFloat("turn", -0.2f);
    // Even-numbered characters hold fire down and odd ones never do, so half the gun layers have
    // cause to leave Hold.
    a.setBool("fire", i % 2 == 0);
    animators.push_back(&a);
  }
  for (auto _ : state) world.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const WidgetData> hudData() {
  WidgetData d;
  d.parts = {{"icon", WidgetPartKind::Picture, "icons"},
             {"bar", WidgetPartKind::Gauge, "bar"},
             {"panel", WidgetPartKind::Picture, "panel"},
             {"label", WidgetPartKind::Text}};
  WidgetAnimation icon{"Icon"}, red{"red"}, pulse{"pulse"};
  icon.atlasFrames("icon", 30);
  red.gaugeFill("bar");
  // Eleven keys from 0 to 1: scale alternates between 1 and 1.05 while alpha climbs from 0.5 to 1.
  for (int k = 0; k <= 10; ++k) {
    const float t = k * 0.1f;
    pulse.scale("panel", t, {1 + 0.05f * (k % 2), 1 + 0.05f * (k % 2)});
    pulse.color("label", t, {1, 1, 1, 0.5f + 0.05f * k});
    pulse.position("panel", t, {0, 2.0f * k});
  }
  pulse.event(0.5f, "beat");
  d.animations = {icon, red, pulse};
  return WidgetData::make(std::move(d));
}

void BM_WidgetsFrame(benchmark::State& state) {
  World world;
  auto data = hudData();
  long long beats = 0;
  for (int i = 0; i < state.range(0); ++i) {
    Widget& w = world.createObject("hud").addComponent<Widget>(data);
    auto icon = w.state().setAnimation(0, "Icon", false);
    icon->timeScale = 0;
    // With its clock stopped, the track stays at this time. Widget 7 gets 7.6 / 30 = 0.253, inside
    // the slot from 7/30 to 8/30, so rounding cannot tip it into a neighbour.
    icon->trackTime = (i % 25 + 0.6f) / 30;
    auto bar = w.state().setAnimation(1, "red", false);
    bar->timeScale = 0;
    bar->trackTime = 0.5f * WidgetData::kGaugeSpan;
    w.state().setAnimation(2, "pulse", true);
    w.state().onEvent([&beats](TrackEntry&, const WidgetEvent&) { ++beats; });
  }
  for (auto _ : state) world.step(1.0f / 60.0f);
  benchmark::DoNotOptimize(beats);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WidgetsFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace dr
