#include "scenes/OptionsPanel.hpp"

#include "platform/core/Report.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"
#include "scenes/MoreOptionsPanel.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/MoreOptions.hpp"
#include "ui/Options.hpp"

#include <array>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;
using kit::style;

constexpr Vec2 kPanel{880, 760};
constexpr float kHeaderHeight = 150;
constexpr float kHeaderY = kPanel.y / 2 - kHeaderHeight / 2;
constexpr float kLeftEdge = -kPanel.x / 2 + 50; // where the row captions start

// The two switches: their row, the switch's centre and size, and the knob's travel.
constexpr float kSoundRow = 160, kMusicRow = 60;
constexpr float kSwitchX = 160;
constexpr Vec2 kSwitchSize{150, 64};
constexpr float kKnobSize = 52;
constexpr float kKnobTravel = (kSwitchSize.x - kSwitchSize.y) / 2; // from the middle to either end
constexpr float kSwitchTime = 0.12f;                               // seconds the knob takes to slide

// The three quality buttons, left to right, in curQuality order.
struct QualitySpot {
  const char* name;
  const char* text;
  const char* click;
};
constexpr std::array<QualitySpot, 3> kQuality{{{"LowButton", "LOW", "LowBtnClick"},
                                               {"NormalButton", "NORMAL", "NormalBtnClick"},
                                               {"HighButton", "HIGH", "HighBtnClick"}}};
constexpr float kQualityCaptionRow = -40, kQualityRow = -128;
constexpr Vec2 kQualitySize{240, 90};
constexpr float kQualityGap = 265; // between the buttons' centres
constexpr float kMarkGrow = 22;    // the selection mark stands out this far around its button

// The bottom row: resume and give up in a level, one close button in the menu.
constexpr float kBottomRow = -282;
constexpr Vec2 kBottomSize{370, 100};
constexpr float kBottomGap = 410;

// The button to the other settings, at the header's right end.
constexpr Vec2 kMoreSize{170, 84};
constexpr float kMoreX = kPanel.x / 2 - kMoreSize.x / 2 - 30;

constexpr const char* kQualityAnimations[] = {"lowQuality", "normalQuality", "highQuality"};

float qualityX(int index) { return kQualityGap * static_cast<float>(index - 1); }

// A row's caption at the left of the window.
void caption(World& w, SceneObject& window, const char* name, float y, const char* text) {
  kit::label(w, window, name, {.pos = {kLeftEdge, y}, .size = {360, 70}, .pivot = {0, 0.5f}}, Look::Heading, text,
             TextAnchor::MiddleLeft);
}

// A switch: a pressable spot over the widget's pill and knob, with its "On" / "Off" text beside.
Text& switchRow(World& w, SceneObject& window, Options& options, const char* name, float y, const char* click) {
  SceneObject& spot = kit::element(w, window, name, {.pos = {kSwitchX, y}, .size = kSwitchSize});
  spot.addComponent<PointerTarget>().bindClick(options, click);
  // Over the widget's pill: clear at rest, a light sheen under the pointer, a shade when pressed,
  // as every button's face reacts.
  Image& sheen = spot.addComponent<Image>();
  sheen.sprite = "roundedRect";
  sheen.type = ImageType::Sliced;
  dr::StateColors looks;
  looks.normal = looks.selected = looks.disabled = {1, 1, 1, 0};
  looks.hovered = style(Look::Hover).fill;
  looks.pressed = style(Look::Pressed).fill;
  spot.addComponent<Selectable>().addGraphic(sheen, looks); // grows under the pointer like every button
  // The text rides on the switch (it is what a list of the screen's buttons shows for it).
  return kit::label(w, spot, "State", {.pos = {kSwitchSize.x / 2 + 30, 0}, .size = {140, 70}, .pivot = {0, 0.5f}},
                    Look::Heading, "", TextAnchor::MiddleLeft);
}

} // namespace

std::shared_ptr<const WidgetData> optionsWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    const kit::StyleRow& window = style(Look::Window);
    // Solid: a frozen banner of the run behind it must not show through the texts.
    const Color windowFill{window.fill.r, window.fill.g, window.fill.b, 1};
    const kit::StyleRow& header = style(Look::WindowHeader);
    const Color on = style(Look::Button).fill;
    const Color off = style(Look::Tab).fill;
    const Color mark = style(Look::TabSelected).fill;
    const Color giveUp = style(Look::MenuButton).fill;
    WidgetData d;
    WidgetPart panel{"panel", WidgetPartKind::Picture, window.sprite, kPanel};
    panel.setup.color = windowFill;
    WidgetPart top{"header", WidgetPartKind::Picture, header.sprite, {kPanel.x, kHeaderHeight}};
    top.setup.position = {0, kHeaderY};
    top.setup.color = header.fill;
    WidgetPart gear{"gear", WidgetPartKind::Picture, "gear", {92, 92}};
    gear.setup.position = {-kPanel.x / 2 + 80, kHeaderY};
    d.parts = {panel, top, gear};
    // The selected quality's mark, a frame around its button.
    WidgetPart qualityMark{"qualityMark", WidgetPartKind::Picture, "roundedRect",
                           kQualitySize + Vec2(kMarkGrow, kMarkGrow)};
    qualityMark.setup.position = {qualityX(1), kQualityRow};
    qualityMark.setup.color = withAlpha(mark, 0);
    d.parts.push_back(qualityMark);
    // Each switch: a pill that turns green when on, and a knob that slides to the lit end.
    for (const auto& [prefix, row] : {std::pair{"music", kMusicRow}, std::pair{"sound", kSoundRow}}) {
      WidgetPart pill{std::string(prefix) + "Pill", WidgetPartKind::Picture, "roundedRect", kSwitchSize};
      pill.setup.position = {kSwitchX, row};
      pill.setup.color = off;
      WidgetPart knob{std::string(prefix) + "Knob", WidgetPartKind::Picture, "circle", {kKnobSize, kKnobSize}};
      knob.setup.position = {kSwitchX - kKnobTravel, row};
      d.parts.push_back(pill);
      d.parts.push_back(knob);
    }
    // The give-up button's plate, a soft glow behind it.
    WidgetPart plate{"menuPlate", WidgetPartKind::Picture, "roundedRect", kBottomSize + Vec2(24, 24)};
    plate.setup.position = {kBottomGap / 2, kBottomRow};
    plate.setup.color = withAlpha(giveUp, 0);
    d.parts.push_back(plate);

    // Opening: the window springs up (the buttons pop in on their own as they appear).
    WidgetAnimation start{"start"};
    for (const char* p : {"panel", "header", "gear"})
      start.scale(p, 0, {0.3f, 0.3f}).scale(p, 0.2f, {1.05f, 1.05f}).scale(p, 0.3f, {1, 1});
    start.color("panel", 0, withAlpha(windowFill, 0)).color("panel", 0.15f, windowFill);
    start.color("header", 0, withAlpha(header.fill, 0)).color("header", 0.15f, header.fill);
    start.rotation("gear", 0, -90).rotation("gear", 0.3f, 0);
    d.animations = {start};

    for (int i = 0; i < 3; ++i) {
      WidgetAnimation a{kQualityAnimations[i]};
      a.position("qualityMark", 0, {qualityX(i), kQualityRow});
      a.color("qualityMark", 0, mark);
      a.scale("qualityMark", 0, {1.12f, 1.25f}).scale("qualityMark", 0.15f, {1, 1});
      d.animations.push_back(a);
    }
    for (const char* prefix : {"music", "sound"}) {
      const std::string pill = std::string(prefix) + "Pill", knob = std::string(prefix) + "Knob";
      const float row = std::string(prefix) == "music" ? kMusicRow : kSoundRow;
      const Vec2 left{kSwitchX - kKnobTravel, row}, right{kSwitchX + kKnobTravel, row};
      WidgetAnimation lit{std::string(prefix) + "BtnOn"};
      lit.position(knob, 0, left).position(knob, kSwitchTime, right);
      lit.color(pill, 0, off).color(pill, kSwitchTime, on);
      WidgetAnimation dark{std::string(prefix) + "BtnOff"};
      dark.position(knob, 0, right).position(knob, kSwitchTime, left);
      dark.color(pill, 0, on).color(pill, kSwitchTime, off);
      d.animations.push_back(lit);
      d.animations.push_back(dark);
    }
    // Frozen on one of its two frames: the plate shows at 0 and is gone at the hidden frame.
    WidgetAnimation giveUpPlate{"menuBtn"};
    giveUpPlate.color("menuPlate", 0, {giveUp.r, giveUp.g, giveUp.b, 0.3f})
        .color("menuPlate", Options::kMenuBtnHidden, withAlpha(giveUp, 0));
    d.animations.push_back(giveUpPlate);
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

Options& buildOptionsPanel(World& w, SceneObject& parent, bool inLevel) {
  SceneObject& root = kit::element(w, parent, "Options", kit::fill());
  auto& options = root.addComponent<Options>();
  options.type = inLevel ? Options::kLevel : Options::kMenu;

  // The backdrop dims the game and keeps the pointer off whatever lies below.
  SceneObject& back = kit::panel(w, root, "OptionsBack", kit::fill(), Look::Backdrop).object();
  back.setActive(false);
  options.backGO = &back;

  SceneObject& window = kit::element(w, root, "OptionsWindow", {.size = kPanel});
  auto& widget = window.addComponent<Widget>(optionsWidget());
  widget.useUnscaledTime = true; // it opens while game time stands still
  options.mainSK = &widget;

  kit::label(w, window, "Title", {.pos = {0, kHeaderY}, .size = {600, 90}}, Look::Title,
             inLevel ? "PAUSED" : "OPTIONS");
  // The player's other settings, in a window of their own.
  options.more = &buildMoreOptions(w, root, window, parent);
  kit::Button more =
      kit::button(w, window, "MoreButton", {.pos = {kMoreX, kHeaderY}, .size = kMoreSize}, Look::Button, "MORE");
  more.target.bindClick(*options.more, "MoreBtnClick");

  caption(w, window, "SoundCaption", kSoundRow, "SOUND");
  options.soundOn = &switchRow(w, window, options, "SoundButton", kSoundRow, "SoundBtnClick");
  caption(w, window, "MusicCaption", kMusicRow, "MUSIC");
  options.musicOn = &switchRow(w, window, options, "MusicButton", kMusicRow, "MusicBtnClick");

  caption(w, window, "QualityCaption", kQualityCaptionRow, "QUALITY");
  for (int i = 0; i < 3; ++i) {
    const QualitySpot& q = kQuality[static_cast<size_t>(i)];
    kit::Button b =
        kit::button(w, window, q.name, {.pos = {qualityX(i), kQualityRow}, .size = kQualitySize}, Look::Tab, q.text);
    b.target.bindClick(options, q.click);
  }

  if (inLevel) {
    kit::Button resume = kit::button(
        w, window, "ResumeButton", {.pos = {-kBottomGap / 2, kBottomRow}, .size = kBottomSize}, Look::Button, "RESUME");
    resume.target.bindClick(options, "CloseBtnClick");
    kit::Button giveUp =
        kit::button(w, window, "GiveUpButton", {.pos = {kBottomGap / 2, kBottomRow}, .size = kBottomSize},
                    Look::MenuButton, "GIVE UP");
    giveUp.target.bindClick(options, "MenuBtnClick");
    options.menuBtn = &giveUp.object;
  } else {
    kit::Button close =
        kit::button(w, window, "CloseButton", {.pos = {0, kBottomRow}, .size = kBottomSize}, Look::Button, "BACK");
    close.target.bindClick(options, "CloseBtnClick");
  }
  return options;
}

void reportOptions(World& w, Report& out) {
  const Options* panel = Options::instance.get();
  if (!panel) return;
  out.set("paused", panel->isOpen() && panel->holdsTime());
  out.set("optionsOpen", panel->isOpen());
  if (const Main* P = Main::instance.get()) out.set("quality", static_cast<long long>(P->curQuality));
  out.set("renderScale", static_cast<double>(RenderSettings::of(w).renderScale()));
  out.set("timeScale", static_cast<double>(w.time().timeScale));
}

} // namespace scenes
