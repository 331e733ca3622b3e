#include "scenes/LevelHud.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "run/GM.hpp"
#include "ui/InfoBox.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ShowText.hpp"
#include "ui/TextAnim.hpp"

namespace scenes {
namespace {

using namespace dr;

RectTransform& rect(SceneObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto& rt = o.addComponent<RectTransform>();
  rt.setAnchor(anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return rt;
}

Text& label(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize) {
  SceneObject& o = w.createObject(name, &parent);
  rect(o, anchor, pos, size);
  auto& t = o.addComponent<Text>();
  t.fontSize = fontSize;
  t.fontStyle = FontStyle::Bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.horizontalOverflow = HorizontalOverflow::Overflow;
  auto& ol = o.addComponent<Outline>();
  ol.effectColor = {0, 0, 0, 0.8f};
  ol.effectDistance = {3, -3};
  return t;
}

} // namespace

std::shared_ptr<const WidgetData> progressBarWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart frame{"frame", WidgetPartKind::Picture, "roundedFrame", {620, 54}};
    frame.setup.color = {0.1f, 0.1f, 0.12f, 0.85f};
    WidgetPart fill{"fill", WidgetPartKind::Gauge, "bar", {600, 38}};
    fill.setup.color = {0.85f, 0.15f, 0.12f, 1};
    fill.setup.fill = 0;
    WidgetPart skull{"skull", WidgetPartKind::Picture, "skull", {70, 70}};
    skull.setup.position = {330, 0};
    d.parts = {frame, fill, skull};

    WidgetAnimation start;
    start.name = "Start";
    for (const char* p : {"frame", "fill", "skull"}) {
      start.scale(p, 0, {0.2f, 0.2f}).scale(p, 0.25f, {1.1f, 1.1f}).scale(p, 0.4f, {1, 1});
      start.color(p, 0, {1, 1, 1, 0}).color(p, 0.2f, {1, 1, 1, 1});
    }
    start.color("frame", 0.2f, {0.1f, 0.1f, 0.12f, 0.85f}).color("fill", 0.2f, {0.85f, 0.15f, 0.12f, 1});
    start.fill("fill", 0, 0);
    start.event(0.4f, "Start");

    WidgetAnimation progress;
    progress.name = "Progress";
    progress.gaugeFill("fill");

    WidgetAnimation end;
    end.name = "End";
    for (const char* p : {"frame", "fill", "skull"}) {
      end.scale(p, 0, {1, 1}).scale(p, 0.3f, {0.2f, 0.2f});
      end.color(p, 0, {1, 1, 1, 1}).color(p, 0.3f, {1, 1, 1, 0});
    }
    d.animations = {start, progress, end};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

std::shared_ptr<const WidgetData> bannerWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart plate{"plate", WidgetPartKind::Picture, "roundedRect", {900, 190}};
    WidgetPart stripe{"stripe", WidgetPartKind::Picture, "white", {1400, 12}};
    stripe.setup.position = {0, -110};
    d.parts = {plate, stripe};
    auto banner = [](const char* name, Color plateColor, Color stripeColor) {
      WidgetAnimation a;
      a.name = name;
      a.scale("plate", 0, {1.6f, 0.2f}).scale("plate", 0.18f, {0.95f, 1.05f}).scale("plate", 0.3f, {1, 1});
      a.scale("plate", 1.7f, {1, 1}).scale("plate", 2.0f, {1.2f, 0});
      a.color("plate", 0, {plateColor.r, plateColor.g, plateColor.b, 0}).color("plate", 0.15f, plateColor);
      a.color("plate", 1.7f, plateColor).color("plate", 2.0f, {plateColor.r, plateColor.g, plateColor.b, 0});
      a.scale("stripe", 0, {0, 1})
          .scale("stripe", 0.35f, {1, 1})
          .scale("stripe", 1.7f, {1, 1})
          .scale("stripe", 2.0f, {0, 1});
      a.color("stripe", 0, stripeColor).color("stripe", 2.0f, stripeColor);
      return a;
    };
    d.animations = {banner("Day", {0.08f, 0.08f, 0.1f, 0.75f}, {0.95f, 0.75f, 0.2f, 1}),
                    banner("Victory", {0.1f, 0.35f, 0.12f, 0.8f}, {0.4f, 1, 0.35f, 1}),
                    banner("Death", {0.35f, 0.05f, 0.05f, 0.85f}, {1, 0.2f, 0.15f, 1})};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildLevelHud(World& w, GM& gm) {
  SceneObject& canvas = w.createObject("HUD");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>().sortingOrder = 1;

  // The day's progress bar, top centre, with its day label and percentage.
  SceneObject& barObj = w.createObject("ProgressBar", &canvas);
  rect(barObj, {0.5f, 1}, {0, -100}, {620, 54});
  auto& bar = barObj.addComponent<ProgressBar>();
  SceneObject& barWidget = w.createObject("BarWidget", &barObj);
  rect(barWidget, {0.5f, 0.5f}, {0, 0}, {620, 54});
  bar.mainSK = &barWidget.addComponent<Widget>(progressBarWidget());
  Text& percent = label(w, barObj, "Percent", {0.5f, 0.5f}, {0, 0}, {300, 50}, 34);
  percent.object().setActive(false);
  bar.progressText = &percent;
  Text& day = label(w, barObj, "DayLabel", {0.5f, 0.5f}, {0, 52}, {300, 44}, 30);
  day.color = {1, 0.85f, 0.3f, 1};
  day.object().setActive(false);
  bar.curDay = &day;

  // The info box that flashes in when a later day begins.
  SceneObject& boxObj = w.createObject("InfoBox", &canvas);
  rect(boxObj, {0.5f, 1}, {0, -210}, {760, 70});
  auto& boxImage = boxObj.addComponent<Image>();
  boxImage.sprite = "roundedRect";
  boxImage.type = ImageType::Sliced;
  SceneObject& boxTextObj = w.createObject("InfoText", &boxObj);
  rect(boxTextObj, {0.5f, 0.5f}, {0, 0}, {740, 60});
  auto& boxText = boxTextObj.addComponent<Text>();
  boxText.text = "The dead grow stronger every day";
  boxText.fontSize = 30;
  boxText.alignment = TextAnchor::MiddleCenter;
  auto& box = boxObj.addComponent<InfoBox>();
  box.image = &boxImage;
  box.text = &boxText;
  box.color = {0.95f, 0.9f, 0.8f, 0.95f};
  box.targetColor = {0.95f, 0.9f, 0.8f, 0};
  boxObj.setActive(false);
  bar.infoBox = &boxObj;

  // The banner in the middle of the screen; its widget turns off when its animation ends.
  SceneObject& bannerObj = w.createObject("Banner", &canvas);
  rect(bannerObj, {0.5f, 0.5f}, {0, 160}, {900, 190});
  auto& banner = bannerObj.addComponent<TextAnim>();
  SceneObject& bannerWidgetObj = w.createObject("BannerWidget", &bannerObj);
  rect(bannerWidgetObj, {0.5f, 0.5f}, {0, 0}, {900, 190});
  banner.sk = &bannerWidgetObj.addComponent<Widget>(bannerWidget());
  bannerWidgetObj.setActive(false);
  Text& bannerText = label(w, bannerObj, "BannerText", {0.5f, 0.5f}, {0, 0}, {900, 170}, 110);
  banner.curText = &bannerText;
  banner.progressBar = &bar;

  gm.progressBar = &bar;
  gm.showText = &banner;

  // Floating texts over pickups: a small world-space canvas that rises and fades.
  w.templates().add("FloatingText", [](World& world) -> SceneObject& {
    SceneObject& root = world.createObject("FloatingText");
    root.addComponent<RectTransform>().sizeDelta = {300, 80};
    auto& c = root.addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::WorldSpace;
    root.transform().localScale = Vec3(0.01f);
    auto& t = root.addComponent<Text>();
    t.fontSize = 56;
    t.fontStyle = FontStyle::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.horizontalOverflow = HorizontalOverflow::Overflow;
    auto& ol = root.addComponent<Outline>();
    ol.effectColor = {0, 0, 0, 0.9f};
    ol.effectDistance = {3, -3};
    auto& s = root.addComponent<ShowText>();
    s.text = &t;
    s.outline = &ol;
    return root;
  });
}

} // namespace scenes
