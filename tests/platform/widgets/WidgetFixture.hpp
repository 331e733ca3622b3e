#pragma once
// A headless scene with one Widget over a small widget definition, shared by the widget tests.
#include "platform/core/World.hpp"
#include "platform/widgets/Widget.hpp"

namespace dr::test {

// Parts: "icon" (a picture atlas), "bar" (a gauge) and "panel" (a picture that moves and fades).
inline std::shared_ptr<const WidgetData> testWidgetData(float defaultMix = 0) {
  WidgetData d;
  d.parts = {{"icon", WidgetPartKind::Picture, "icons"},
             {"bar", WidgetPartKind::Gauge, "bar"},
             {"panel", WidgetPartKind::Picture, "panel"}};
  d.parts[1].setup.fill = 0.5f;
  d.defaultMix = defaultMix;
  WidgetAnimation icon{"Icon"}, state{"state"}, red{"red"}, show{"show"}, start{"Start"}, tick{"tick"}, over{"over"};
  icon.atlasFrames("icon", 30);
  state.atlasFrames("icon", 3);
  red.gaugeFill("bar");
  show.position("panel", 0, {0, 0}).position("panel", 1, {100, 0});
  show.color("panel", 0, {1, 1, 1, 0}).color("panel", 1, {1, 1, 1, 1});
  show.event(0.2f, "reward").event(0.5f, "menu", 7, 0.5f, "x").event(1.0f, "end");
  start.position("panel", 0, {0, -50}).position("panel", 0.5f, {0, 0});
  start.event(0.3f, "Start").event(0.32f, "late");
  tick.duration = 0.1f;
  tick.event(0.05f, "t");
  over.color("panel", 0, {1, 0, 0, 1});
  d.animations = {icon, state, red, show, start, tick, over};
  return WidgetData::make(std::move(d));
}

struct WidgetScene {
  World world;
  SceneObject& object;
  Widget& widget;

  explicit WidgetScene(std::shared_ptr<const WidgetData> data = testWidgetData())
      : object(world.createObject("widget")), widget(object.addComponent<Widget>(std::move(data))) {}

  AnimationState& state() { return widget.state(); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  const WidgetPartState& part(const char* name) { return *widget.part(name); }
};

} // namespace dr::test
