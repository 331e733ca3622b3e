#include "scenes/LevelHud.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "player/Player.hpp"
#include "run/GM.hpp"
#include "scenes/LevelSpecial.hpp"
#include "scenes/MenuLayout.hpp"
#include "scenes/OptionsPanel.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/InfoBox.hpp"
#include "ui/JoystickView.hpp"
#include "ui/Options.hpp"
#include "ui/PlayerHP.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ShowText.hpp"
#include "ui/TextAnim.hpp"

namespace scenes {

using namespace dr;
using kit::Look;
using kit::style;

std::shared_ptr<const WidgetData> progressBarWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    const kit::StyleRow& frameLook = style(Look::HudBarFrame);
    const kit::StyleRow& fillLook = style(Look::HudBarFill);
    const Vec2 size{620, 54};
    WidgetData d;
    WidgetPart frame{"frame", WidgetPartKind::Picture, frameLook.sprite, size};
    frame.setup.color = frameLook.fill;
    WidgetPart fill{"fill", WidgetPartKind::Gauge, fillLook.sprite, {600, 38}};
    fill.setup.color = fillLook.fill;
    fill.setup.fill = 0;
    WidgetPart skull{"skull", WidgetPartKind::Picture, "skull", {70, 70}};
    skull.setup.position = {size.x / 2 + 20, 0};
    d.parts = {frame, fill, skull};

    WidgetAnimation start;
    start.name = "Start";
    for (const char* p : {"frame", "fill", "skull"}) {
      start.scale(p, 0, {0.2f, 0.2f}).scale(p, 0.25f, {1.1f, 1.1f}).scale(p, 0.4f, {1, 1});
      start.color(p, 0, {1, 1, 1, 0}).color(p, 0.2f, {1, 1, 1, 1});
    }
    start.color("frame", 0.2f, frameLook.fill).color("fill", 0.2f, fillLook.fill);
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
    WidgetPart plate{"plate", WidgetPartKind::Picture, style(Look::BannerDay).sprite, {900, 190}};
    WidgetPart stripe{"stripe", WidgetPartKind::Picture, "white", {1400, 12}};
    stripe.setup.position = {0, -110};
    d.parts = {plate, stripe};
    // Each banner's plate is its look's fill and its stripe the look's ink.
    auto banner = [](const char* name, Look look) {
      const Color plateColor = style(look).fill, stripeColor = style(look).ink;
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
    d.animations = {banner("Day", Look::BannerDay), banner("Victory", Look::BannerVictory),
                    banner("Death", Look::BannerDeath)};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

// The hit-point bar: a frame, the red fill (a gauge: "red" spans 100 / 30 s from empty to full),
// a heart and the block shield's icon ("shield": hidden at 0, shown at 0.053333335).
std::shared_ptr<const WidgetData> hitPointWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    const kit::StyleRow& frameLook = style(Look::HudBarFrame);
    const Vec2 size{420, 46};
    WidgetData d;
    WidgetPart frame{"frame", WidgetPartKind::Picture, frameLook.sprite, size};
    frame.setup.color = frameLook.fill;
    WidgetPart red{"red", WidgetPartKind::Gauge, "bar", {size.x - 16, size.y - 14}};
    red.setup.color = {0.86f, 0.12f, 0.14f, 1};
    WidgetPart heart{"heart", WidgetPartKind::Picture, "heart", {70, 70}};
    heart.setup.position = {-size.x / 2 - 10, 0};
    WidgetPart shield{"shieldIcon", WidgetPartKind::Picture, "shield", {64, 64}};
    shield.setup.position = {size.x / 2 + 44, 0};
    shield.setup.color = {0.45f, 0.8f, 1, 0};
    d.parts = {frame, red, heart, shield};
    WidgetAnimation fill;
    fill.name = "red";
    fill.gaugeFill("red");
    WidgetAnimation icon;
    icon.name = "shield";
    icon.color("shieldIcon", 0, {0.45f, 0.8f, 1, 0}).color("shieldIcon", PlayerHP::kShieldShown, {0.45f, 0.8f, 1, 1});
    d.animations = {fill, icon};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildLevelHud(World& w, GM& gm) {
  // The red wash of a hit sits under everything else of the HUD; the pointer passes through it.
  SceneObject& overlayCanvas = kit::canvas(w, "DamageOverlay", 0);
  SceneObject& bloodObj = kit::element(w, overlayCanvas, "PlayerBlood", kit::fill());
  Image& blood = bloodObj.addComponent<Image>();
  blood.color = gm.c1;
  blood.raycastTarget = false;
  gm.playerBlood = &blood;

  SceneObject& canvas = kit::canvas(w, "HUD", 1);

  // The hit-point bar, top left, with "current / maximum" on it.
  SceneObject& hpObj = kit::element(w, canvas, "HitPoints",
                                    {.pos = {100, -70}, .size = {420, 46}, .anchor = {0, 1}, .pivot = {0, 0.5f}});
  auto& hp = hpObj.addComponent<PlayerHP>();
  SceneObject& hpWidget = kit::element(w, hpObj, "HitPointWidget", kit::fill());
  hp.mainSK = &hpWidget.addComponent<Widget>(hitPointWidget());
  hp.hpText = &kit::label(w, hpObj, "HitPointText", {.size = {400, 46}}, Look::HudPercent);
  hp.sinColor = {1, 0.2f, 0.15f, 1};
  gm.playerHP = &hp;

  // The touch joystick of phone mode, bottom left: a ring and the knob that follows the thumb.
  SceneObject& stick = kit::element(w, canvas, "Joystick",
                                    {.pos = {300, 300}, .size = {300, 300}, .anchor = {0, 0}, .pivot = kit::kCentre});
  Image& ring = kit::icon(w, stick, "JoystickRing", kit::fill(), "ring", {1, 1, 1, 0.55f});
  ring.raycastTarget = false;
  Image& knob = kit::icon(w, stick, "JoystickKnob", {.size = {130, 130}}, "circle", {1, 1, 1, 0.85f});
  knob.raycastTarget = false;
  stick.setActive(false); // shown by the run manager on phone builds
  gm.joystick = &stick;
  if (Player* player = gm.player.get()) {
    player->joystick = knob.object().getComponent<RectTransform>();
    auto& view = stick.addComponent<JoystickView>();
    view.player = player;
    view.canvas = canvas.getComponent<Canvas>();
  }

  // The day's progress bar, top centre, with its day label and percentage.
  constexpr kit::Place kBarWide{.pos = {0, -100}, .size = {620, 54}, .anchor = kit::kTop};
  constexpr kit::Place kBarNarrow{.pos = {0, -200}, .size = {620, 54}, .anchor = kit::kTop};
  SceneObject& barObj = kit::element(w, canvas, "ProgressBar", kBarWide);
  auto& bar = barObj.addComponent<ProgressBar>();
  SceneObject& barWidget = kit::element(w, barObj, "BarWidget", kit::fill());
  bar.mainSK = &barWidget.addComponent<Widget>(progressBarWidget());
  Text& percent = kit::label(w, barObj, "Percent", {.size = {300, 50}}, Look::HudPercent);
  percent.object().setActive(false);
  bar.progressText = &percent;
  Text& day = kit::label(w, barObj, "DayLabel", {.pos = {0, 52}, .size = {300, 44}}, Look::HudDay);
  day.object().setActive(false);
  bar.curDay = &day;

  // The info box that flashes in when a later day begins; it fades its frame and text together.
  const kit::StyleRow& boxLook = style(Look::InfoBox);
  constexpr kit::Place kBoxWide{.pos = {0, -210}, .size = {760, 70}, .anchor = kit::kTop};
  constexpr kit::Place kBoxNarrow{.pos = {0, -310}, .size = {760, 70}, .anchor = kit::kTop};
  Image& boxImage = kit::panel(w, canvas, "InfoBox", kBoxWide, Look::InfoBox);
  boxImage.raycastTarget = false; // a passing notice: the pointer steers through it
  SceneObject& boxObj = boxImage.object();
  Text& boxText =
      kit::label(w, boxObj, "InfoText", kit::fill(boxLook.space), Look::InfoBox, "The dead grow stronger every day");
  auto& box = boxObj.addComponent<InfoBox>();
  box.image = &boxImage;
  box.text = &boxText;
  box.color = boxLook.fill;
  box.targetColor = {boxLook.fill.r, boxLook.fill.g, boxLook.fill.b, 0};
  boxObj.setActive(false);
  bar.infoBox = &boxObj;

  // A phone held upright has no room for the day's bar beside the hit points: it moves below them.
  auto& layout = canvas.addComponent<MenuLayout>();
  layout.add(*barObj.getComponent<RectTransform>(), kBarWide, kBarNarrow);
  layout.add(*boxObj.getComponent<RectTransform>(), kBoxWide, kBoxNarrow);

  // The banner in the middle of the screen; its widget turns off when its animation ends.
  SceneObject& bannerObj = kit::element(w, canvas, "Banner", {.pos = {0, 160}, .size = {900, 190}});
  auto& banner = bannerObj.addComponent<TextAnim>();
  SceneObject& bannerWidgetObj = kit::element(w, bannerObj, "BannerWidget", kit::fill());
  banner.sk = &bannerWidgetObj.addComponent<Widget>(bannerWidget());
  bannerWidgetObj.setActive(false);
  banner.curText = &kit::label(w, bannerObj, "BannerText", {.size = {900, 170}}, Look::Banner);
  banner.progressBar = &bar;

  gm.progressBar = &bar;
  gm.showText = &banner;

  // The special's gauge, bottom right, and phone mode's button that triggers it.
  buildSpecialHud(w, canvas, gm);

  // The pause button, top right, opens the pause panel, which sits over the HUD and the cards.
  kit::Button pause = kit::button(w, canvas, "PauseButton", {.pos = {-90, -76}, .size = {104, 104}, .anchor = {1, 1}},
                                  Look::MenuButton, "", "pause");
  SceneObject& pauseCanvas = kit::canvas(w, "PauseCanvas", 8);
  Options& options = buildOptionsPanel(w, pauseCanvas, true);
  pause.target.bindClick(options, "OptionsBtnClick");
  options.hideObjects.push_back(pause.object);

  // Floating texts over pickups: a small world-space canvas that rises and fades.
  w.templates().add("FloatingText", [](World& world) -> SceneObject& {
    SceneObject& root = world.createObject("FloatingText");
    root.addComponent<RectTransform>().sizeDelta = {300, 80};
    auto& c = root.addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::WorldSpace;
    root.transform().localScale = Vec3(0.01f);
    Text& t = kit::addLabel(root, Look::FloatingText);
    auto& s = root.addComponent<ShowText>();
    s.text = &t;
    s.outline = root.getComponent<Outline>();
    return root;
  });
}

} // namespace scenes
