// Frame times of the real renderer at 1280x720: a horde of 500 walking characters around the
// player, 200 bullets in flight, particle effects and a full HUD, at each quality level
// (BM_Frame); and a real fight (BM_Fight): the first map on day 12 with its whole wave out, the
// real character holding the SMG with both extra-bullet upgrades and a sure pierce, its bullets,
// hits, damage numbers, deaths and drops, and the level's own HUD. Run it
// by hand under Xvfb (Mesa's software GL), pinned to the cores being measured, for example:
//
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/gfx/render_bench
//
// Each iteration is one whole frame as the player gets it: a frame() call, which steps the world,
// shows the previous picture (waiting for the driver to finish it) and draws the next, so in a
// steady run the iteration times are the intervals between pictures. The counters give the median
// and 95th percentile frame time, the share of frames within 16.7 ms, and the triangles and draw
// calls of the last frame (ui_draw_calls: the UI's own; vertex_shadowed: the instances whose shadow
// was looked up per vertex, being a few pixels across; clear_skipped: 1 when the ground filled the
// view, so the picture was drawn over without clearing it first; scale_mean and scale_min: the
// scene's picture over the window's width, as the adaptive resolution drew it; shadow_map_min:
// the smallest shadow map it drew with).
//
// For finding where the time goes: BENCH_CHARS (horde size), BENCH_NOHUD=1, BENCH_W (window
// width, 16:9), BENCH_SHADOWS / BENCH_MSAA / BENCH_SCALE (override the level's settings),
// BENCH_LODPX (the level-of-detail pixel radius), BENCH_FOG=0|1, BENCH_ITERS (frames per level),
// BENCH_SHOT=prefix (save the last frame of each level), BENCH_NODAMAGE=1 (the fight without
// damage numbers), BENCH_PHASES=1 (also the drawing phases' work: shadows, scene, present, UI
// and swap, each timed to the driver's finish, so the frame itself gets slower), BENCH_TRACE=file
// (each timed frame's milliseconds, in order), BENCH_FIXED_SCALE=1 (no adaptive resolution: the
// level's scale and shadow map whatever the frame times).
// Mesa's software renderer offers 1 or 4 samples, so the normal level (2 asked) draws with 1 there;
// BENCH_MSAA=4 shows what 4 would cost.
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/SceneRenderer.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/gfx/ui/UiRenderer.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/ArenaScene.hpp"
#include "scenes/Scenes.hpp"
#include "ui/DamageNumber.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sched.h>
#include <utility>
#include <vector>

namespace dr {
namespace {

// Walks a small circle around its home, so the horde keeps moving (and animating) while what the
// camera sees stays the same from run to run.
class Shambler : public Component {
public:
  float speed = 1.5f; // units per second
  Vec3 home{0, 0, 0};
  float phase = 0;

protected:
  void start() override { home = transform().localPosition; }
  void update() override {
    phase += speed / 2.0f * world().time().deltaTime; // a circle of radius 2
    const Vec3 p = home + Vec3(std::cos(phase), 0, std::sin(phase)) * 2.0f;
    transform().setForward(Vec3(-std::sin(phase), 0, std::cos(phase)));
    transform().localPosition = p;
  }
};

// Flies straight out from the player and starts again at the muzzle when out of range.
class Tracer : public Component {
public:
  Vec3 dir{0, 0, 1};
  float travelled = 0;

protected:
  void update() override {
    const float step = 25 * world().time().deltaTime;
    travelled += step;
    transform().localPosition += dir * step;
    if (travelled > 18) {
      transform().localPosition = Vec3(dir.x, 1.2f, dir.z);
      travelled = 0;
    }
  }
};

SceneObject& uiElement(World& w, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = w.createObject("E", &parent);
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.setAnchor(anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

void buildHud(World& w) {
  SceneObject& hud = w.createObject("HUD");
  hud.addComponent<RectTransform>();
  hud.addComponent<Canvas>();
  // Day bar, health bar, special gauge.
  for (int i = 0; i < 3; ++i) {
    SceneObject& back = uiElement(w, hud, {0.5f, 1}, {0, -60.0f - 70 * i}, {700, 44});
    back.addComponent<Image>().color = {0, 0, 0, 0.5f};
    SceneObject& fill = uiElement(w, back, {0.5f, 0.5f}, {0, 0}, {690, 34});
    Image& f = fill.addComponent<Image>();
    f.type = ImageType::Filled;
    f.fillAmount = 0.3f + 0.2f * i;
    f.color = {0.9f, 0.3f + 0.2f * i, 0.2f, 1};
  }
  // Read-outs with icons: coins, gems, kills, day, level.
  const char* icons[] = {"coin", "gem", "skull", "star", "heart"};
  for (int i = 0; i < 5; ++i) {
    SceneObject& icon = uiElement(w, hud, {0, 1}, {70, -70.0f - 90 * i}, {70, 70});
    icon.addComponent<Image>().sprite = icons[i];
    SceneObject& label = uiElement(w, hud, {0, 1}, {260, -70.0f - 90 * i}, {300, 80});
    Text& t = label.addComponent<Text>();
    t.text = "<color=#FFD800>" + std::to_string(1234 * (i + 1)) + "</color> x" + std::to_string(i + 2);
    t.fontSize = 54;
    t.alignment = TextAnchor::MiddleLeft;
    label.addComponent<Outline>();
  }
  // Buttons and the special button.
  for (int i = 0; i < 4; ++i) {
    SceneObject& b = uiElement(w, hud, {1, 1}, {-80.0f - 130 * i, -80}, {110, 110});
    b.addComponent<Image>().sprite = i == 0 ? "pause" : "gear";
  }
  SceneObject& special = uiElement(w, hud, {1, 0}, {-200, 200}, {260, 260});
  Image& sp = special.addComponent<Image>();
  sp.sprite = "circle";
  sp.type = ImageType::Filled;
  sp.fillMethod = FillMethod::Radial360;
  sp.fillAmount = 0.65f;
  // Floating damage numbers and a banner.
  for (int i = 0; i < 12; ++i) {
    SceneObject& n = uiElement(w, hud, {0.5f, 0.5f}, {-500.0f + 90 * i, 100.0f + 25 * (i % 4)}, {160, 60});
    Text& t = n.addComponent<Text>();
    t.text = std::to_string(37 + 11 * i);
    t.fontSize = 40;
    t.fontStyle = FontStyle::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = {1, 0.85f, 0.2f, 1};
    n.addComponent<Outline>();
  }
  SceneObject& banner = uiElement(w, hud, {0.5f, 0.5f}, {0, 300}, {1000, 160});
  Text& bt = banner.addComponent<Text>();
  bt.text = "DAY 12";
  bt.fontSize = 120;
  bt.fontStyle = FontStyle::Bold;
  bt.alignment = TextAnchor::MiddleCenter;
  banner.addComponent<Outline>();
}

void buildScene(World& w) {
  World::ConstructionScope scope(w);
  SceneObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 15, -12};
  cam.transform().lookAt({0, 0, 1});
  cam.addComponent<Camera>().fieldOfView = 50;
  SceneObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles({55, -35, 0});
  sun.addComponent<DirectionalLight>();
  SceneObject& ground = w.createObject("Ground");
  ground.transform().localScale = {8, 1, 8};
  ground.addComponent<MeshRenderer>("plane", Color{0.36f, 0.55f, 0.32f, 1}).castShadows = false;

  // The horde: 500 characters spread over a disc of radius 28 around the player.
  uint32_t seed = 12345;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  const int horde = std::getenv("BENCH_CHARS") ? std::atoi(std::getenv("BENCH_CHARS")) : 500;
  for (int i = 0; i < horde; ++i) {
    const float a = rnd() * 6.2831853f, r = 3 + 25 * std::sqrt(rnd());
    SceneObject& z = scenes::makeArenaCharacter(w, {std::cos(a) * r, 0, std::sin(a) * r},
                                                {0.3f + 0.3f * rnd(), 0.55f, 0.3f, 1}, rnd());
    Shambler& sh = z.addComponent<Shambler>();
    sh.speed = 1 + rnd();
    sh.phase = rnd() * 6.2831853f;
  }
  scenes::makeArenaCharacter(w, {0, 0, 0}, {0.2f, 0.4f, 0.9f, 1});

  // 200 bullets fanning out from the player.
  auto bulletMat = std::make_shared<Material>(Color{1, 0.9f, 0.4f, 1}, ShaderKind::Unlit);
  bulletMat->setColor("_Emission", {0.6f, 0.4f, 0.1f, 1});
  for (int i = 0; i < 200; ++i) {
    const float a = 6.2831853f * i / 200;
    SceneObject& b = w.createObject("Bullet");
    const Vec3 dir(std::cos(a), 0, std::sin(a));
    b.transform().localPosition = Vec3(dir.x, 1.2f, dir.z);
    b.transform().localScale = {0.15f, 0.15f, 0.4f};
    b.transform().setForward(dir);
    auto& mr = b.addComponent<MeshRenderer>("sphere", bulletMat);
    mr.castShadows = false;
    Tracer& t = b.addComponent<Tracer>();
    t.dir = dir;
    t.travelled = 18.0f * i / 200;
  }

  // Effects: muzzle flames, blood bursts and a glow, several hundred particles in all.
  for (int i = 0; i < 8; ++i) {
    SceneObject& e = w.createObject("Effect");
    e.transform().localPosition = {-8.0f + 2.3f * i, 0.5f, -2.0f + (i % 3) * 3};
    e.transform().setEulerAngles({-60, 45.0f * i, 0});
    ParticleSystem& ps = e.addComponent<ParticleSystem>();
    ps.rateOverTime = 50;
    ps.startLifetime = {0.6f, 1.0f};
    ps.startSpeed = {2, 5};
    ps.startSize = {0.2f, 0.45f};
    ps.gravityModifier = i % 2 ? 0.6f : -0.1f;
    ps.additive = i % 2 == 0;
    ps.startColor = i % 2 ? Color{0.7f, 0.05f, 0.05f, 1} : Color{1, 0.7f, 0.2f, 1};
    ps.endColor = {ps.startColor.r, ps.startColor.g, ps.startColor.b, 0};
  }
  if (!std::getenv("BENCH_NOHUD")) buildHud(w);
}

struct Bench {
  std::unique_ptr<DesktopFrontEnd> frontEnd;
  std::unique_ptr<World> world;
  std::unique_ptr<World> fight; // made by the first BM_Fight
  std::string error;
};

// The first map on day 12 with the wave out and the player firing into it; the player cannot die.
World& buildFight(Bench& b) {
  b.fight = std::make_unique<World>(12);
  World& w = *b.fight;
  b.frontEnd->attach(w);
  w.addSystem<AppStorage>(); // memory only: the bench never touches a profile on disk
  w.addSystem<Services>();
  scenes::registerAll(w);
  w.loadSceneNow("Boot");
  Main::instance->curGun = 3; // the SMG
  w.loadSceneNow("Level1");
  GM& gm = *GM::instance;
  Spawner& spawner = *gm.spawner;
  spawner.curDay = 12;
  b.frontEnd->frame(w, 1.0f / 60); // the run's set-up and day 12's wave
  gm.extraBullet1 = gm.extraBullet2 = true;
  gm.pierceChance = 1;
  gm.maxHP = gm.curHP = 1e9f;
  if (std::getenv("BENCH_NODAMAGE")) DamageNumber::switchedOff = true;
  while (spawner.isActive()) spawner.AddEnemy();
  for (int i = 0; i < 60 * 3; ++i) b.frontEnd->frame(w, 1.0f / 60); // the horde climbs out and closes in
  return w;
}

Bench& bench() {
  static Bench b = [] {
    Bench x;
    x.frontEnd = std::make_unique<DesktopFrontEnd>();
    FrontEndConfig cfg;
    cfg.width = std::getenv("BENCH_W") ? std::atoi(std::getenv("BENCH_W")) : 1280;
    cfg.height = cfg.width * 9 / 16;
    cfg.fixedStep = true;
    cfg.vsync = false;
    // As a player gets it: the scene at fewer pixels while frames run late.
    cfg.adaptiveResolution = std::getenv("BENCH_FIXED_SCALE") == nullptr;
    if (!x.frontEnd->open(cfg, x.error)) {
      x.frontEnd.reset();
      return x;
    }
    x.world = std::make_unique<World>(1);
    x.frontEnd->attach(*x.world);
    buildScene(*x.world);
    return x;
  }();
  return b;
}

// Times the frames of `w` (the state's iterations, after a warm-up) and sets the counters.
void timeFrames(benchmark::State& state, Bench& b, World& w, const std::string& shotName);

void BM_Frame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.frontEnd) {
    state.SkipWithError(("no window: " + b.error).c_str());
    return;
  }
  RenderSettings& rs = RenderSettings::of(*b.world);
  rs.applyQualityLevel(static_cast<int>(state.range(0)));
  // Overrides for finding where the time goes.
  if (const char* v = std::getenv("BENCH_SHADOWS")) rs.setShadowResolution(std::atoi(v));
  if (const char* v = std::getenv("BENCH_MSAA")) rs.setMsaaSamples(std::atoi(v));
  if (const char* v = std::getenv("BENCH_SCALE")) rs.setRenderScale(static_cast<float>(std::atof(v)));
  if (const char* v = std::getenv("BENCH_LODPX")) rs.lodPixels = static_cast<float>(std::atof(v));
  if (const char* v = std::getenv("BENCH_FOG")) rs.fog = std::atoi(v) != 0;
  timeFrames(state, b, *b.world, std::to_string(state.range(0)));
}
BENCHMARK(BM_Frame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(std::getenv("BENCH_ITERS") ? std::atoi(std::getenv("BENCH_ITERS")) : 300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Fight(benchmark::State& state) {
  Bench& b = bench();
  if (!b.frontEnd) {
    state.SkipWithError(("no window: " + b.error).c_str());
    return;
  }
  World& w = b.fight ? *b.fight : buildFight(b);
  RenderSettings::of(w).applyQualityLevel(static_cast<int>(state.range(0)));
  const GM& gm = *GM::instance;
  const int kills = gm.kills, shots = gm.shots;
  timeFrames(state, b, w, "fight-" + std::to_string(state.range(0)));
  state.counters["enemies"] = static_cast<double>(gm.enemies.size());
  state.counters["kills"] = gm.kills - kills;
  state.counters["shots"] = gm.shots - shots;
}
BENCHMARK(BM_Fight)
    ->Arg(2)
    ->Iterations(std::getenv("BENCH_ITERS") ? std::atoi(std::getenv("BENCH_ITERS")) : 300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void timeFrames(benchmark::State& state, Bench& b, World& w, const std::string& shotName) {
  // Warm up, long enough for the adaptive resolution to find its step, and as long without it, so
  // that a fight is as far on in both.
  for (int i = 0; i < 400; ++i) b.frontEnd->frame(w, 1.0f / 60);
  PhaseTimer& phases = b.frontEnd->phases();
  phases.enabled = std::getenv("BENCH_PHASES") != nullptr;
  phases.reset();
  std::vector<double> ms;
  double scaleSum = 0, scaleMin = 1e9;
  int shadowMin = 1 << 30;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    b.frontEnd->frame(w, 1.0f / 60);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
    const double scale =
        static_cast<double>(b.frontEnd->renderer().targetWidth()) / b.frontEnd->feed().screen.drawable.x;
    scaleSum += scale;
    scaleMin = std::min(scaleMin, scale);
    shadowMin = std::min(shadowMin, b.frontEnd->renderer().shadowMapSize());
  }
  if (const char* shot = std::getenv("BENCH_SHOT")) {
    ScreenCapture::of(w).captureScreenshot(std::string(shot) + "-" + shotName + ".png");
    b.frontEnd->frame(w, 1.0f / 60);
  }
  if (const char* tr = std::getenv("BENCH_TRACE")) {
    if (FILE* f = std::fopen(tr, "w")) {
      for (double v : ms) std::fprintf(f, "%.3f\n", v);
      std::fclose(f);
    }
  }
  std::sort(ms.begin(), ms.end());
  const auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * ms.size()))]; };
  const RenderStats& st = b.frontEnd->renderer().stats();
  state.counters["median_ms"] = pct(0.5);
  state.counters["p95_ms"] = pct(0.95);
  state.counters["within_16_7ms_pct"] =
      100.0 * static_cast<double>(std::lower_bound(ms.begin(), ms.end(), 16.7) - ms.begin()) / ms.size();
  state.counters["triangles"] = static_cast<double>(st.triangles);
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["ui_draw_calls"] = b.frontEnd->uiRenderer().lastDrawCalls();
  state.counters["instances_drawn"] = st.instances;
  state.counters["shadow_instances"] = st.shadowInstances;
  state.counters["vertex_shadowed"] = st.vertexShadowInstances;
  state.counters["clear_skipped"] = st.clearSkipped ? 1 : 0;
  state.counters["scale_mean"] = scaleSum / static_cast<double>(ms.size());
  state.counters["scale_min"] = scaleMin;
  state.counters["shadow_map_min"] = shadowMin;
  if (phases.enabled) {
    const std::pair<const char*, DrawPhase> named[] = {{"shadows_ms", DrawPhase::Shadows},
                                                       {"scene_ms", DrawPhase::Scene},
                                                       {"present_ms", DrawPhase::Present},
                                                       {"ui_ms", DrawPhase::Ui},
                                                       {"swap_ms", DrawPhase::Swap}};
    for (const auto& [name, phase] : named) state.counters[name] = phases.averageMs(phase);
    phases.enabled = false;
  }
  cpu_set_t set;
  state.counters["cores"] = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

} // namespace
} // namespace dr

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The window and its GL objects go before the process's static teardown.
  dr::bench().fight.reset();
  dr::bench().world.reset();
  dr::bench().frontEnd.reset();
  benchmark::Shutdown();
  return 0;
}
