// Cost of the UI per frame: building the draw list of a full HUD with and without enemy health
// bars, the pointer hit test the steering asks every frame, and laying out one rich text.
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FontSet.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiSystem.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace dr {
namespace {

// Creates a child of parent with its rectangle set and returns it, so that the caller can chain on
// the image, text or pointer target it needs.
SceneObject& element(World& w, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = w.createObject("E", &parent);
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.setAnchor(anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

// About what a level's HUD holds: read-outs, a bar, icons, buttons and a few captions.
void buildHud(World& w, int enemyBars) {
  // This canvas keeps its default render mode, unlike the enemy bars' canvases below, which are
  // set to world space.
  SceneObject& hud = w.createObject("HUD");
  hud.addComponent<RectTransform>();
  hud.addComponent<Canvas>();
  // Twelve buttons in a row, x from 100 to 1750. Each costs two images, the sliced background and
  // its coin, and carries one pointer target for the hit test.
  for (int i = 0; i < 12; ++i) {
    SceneObject& b = element(w, hud, {0, 1}, {100.0f + 150 * i, -80}, {120, 120});
    Image& img = b.addComponent<Image>();
    img.sprite = "roundedRect";
    img.type = ImageType::Sliced;
    b.addComponent<PointerTarget>();
    element(w, b, {0.5f, 0.5f}, {0, 0}, {80, 80}).addComponent<Image>().sprite = "coin";
  }
  for (int i = 0; i < 8; ++i) {
    Text& t = element(w, hud, {0.5f, 0.5f}, {0, 300.0f - 80 * i}, {900, 70}).addComponent<Text>();
    // Colour tags split the caption into differently coloured runs, while the lone > between the
    // numbers is ordinary text that belongs to no tag.
    t.text = "Recover <color=#65FF00>1</color> Health every 5 > <color=#65FF00>4.5</color> Seconds";
    t.fontSize = 36;
    t.alignment = TextAnchor::MiddleCenter;
  }
  Image& bar = element(w, hud, {0.5f, 1}, {0, -200}, {800, 40}).addComponent<Image>();
  bar.type = ImageType::Filled;
  bar.fillAmount = 0.35f;
  Image& clock = element(w, hud, {1, 0}, {-150, 150}, {200, 200}).addComponent<Image>();
  clock.sprite = "circle";
  clock.type = ImageType::Filled;
  clock.fillMethod = FillMethod::Radial360;
  clock.fillAmount = 0.6f;
  for (int i = 0; i < enemyBars; ++i) {
    // Every bar is a root object with a canvas of its own, so the benchmark argument raises the
    // number of canvases as well as the number of images.
    SceneObject& c = w.createObject("EnemyBar");
    // Bars stand in rows of 20 one unit apart: bar 45 lands at x = 5, z = 2, and 200 bars fill ten
    // rows.
    c.transform().localPosition = {static_cast<float>(i % 20), 1, static_cast<float>(i / 20)};
    // At this scale the 200 x 30 rectangle measures 2 x 0.3 world units.
    c.transform().localScale = {0.01f, 0.01f, 0.01f};
    c.addComponent<RectTransform>().sizeDelta = {200, 30};
    c.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    element(w, c, {0.5f, 0.5f}, {0, 0}, {200, 30}).addComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
    // Four units smaller each way than the backing, which leaves a rim of 2 on every side.
    Image& fill = element(w, c, {0.5f, 0.5f}, {0, 0}, {196, 26}).addComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillAmount = 0.7f;
    fill.color = {1, 0, 0, 1};
  }
}

// Builds the same unchanged HUD over and over; the world is never stepped, so only the builder's
// work is timed. The argument is the number of enemy bars.
void BM_BuildDrawList(benchmark::State& state) {
  World w;
  buildHud(w, static_cast<int>(state.range(0)));
  // Both shared atlases are fetched before the timed loop; BM_BuildAtlases measures constructing
  // fresh ones.
  UiDrawBuilder builder(GlyphAtlas::shared(), PictureAtlas::shared());
  UiDrawList list;
  UiFrame frame;
  frame.hasCamera = true;
  for (auto _ : state) {
    builder.build(w, frame, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  // Read after the loop, so both counters describe the last list built, not a sum over the
  // iterations.
  state.counters["quads"] = static_cast<double>(list.quadCount());
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PointerOverUi(benchmark::State& state) {
  World w;
  buildHud(w, static_cast<int>(state.range(0)));
  // The pointer is placed once and nothing moves afterwards, so every iteration asks the same
  // question of the same HUD.
  w.input().pointerMove({960, 700});
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::isPointerOverUi(w));
}
BENCHMARK(BM_PointerOverUi)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LayoutRichText(benchmark::State& state) {
  const FontSet& fonts = FontSet::shared();
  TextLayoutSettings s;
  s.size = {600, 300};
  s.fontSize = 32;
  s.alignment = TextAnchor::MiddleCenter;
  // The explicit line break gives the layout more than one line to centre, and the tags give it
  // several colour runs.
  const std::string text = "Recover <color=#65FF00>1</color> Health every 5 > <color=#65FF00>4.5</color> Seconds "
                           "\n(<color=#65FF00>1/5</color>)";
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::layout(text, s, fonts).glyphs.size());
}
BENCHMARK(BM_LayoutRichText)->Unit(benchmark::kMicrosecond);

// One-off start-up cost: the distance-field glyphs of both faces and the procedural pictures.
void BM_BuildAtlases(benchmark::State& state) {
  // Fetched outside the loop, so obtaining the fonts is not counted in the atlas time.
  const FontSet& fonts = FontSet::shared();
  for (auto _ : state) {
    // Both atlases are locals of the loop body, so each iteration constructs them from scratch and
    // its time also includes destroying them.
    GlyphAtlas glyphs(fonts);
    PictureAtlas pictures;
    benchmark::DoNotOptimize(glyphs.pixels().data());
    benchmark::DoNotOptimize(pictures.pixels().data());
  }
}
// The count is fixed at three instead of being left to the library, which would otherwise repeat
// the build until it had run long enough.
BENCHMARK(BM_BuildAtlases)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace dr
