#include "scenes/LevelEndWindow.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"

namespace scenes {
namespace {

using namespace dr;

constexpr Vec2 kPanel{900, 780};
constexpr Color kPanelColor{0.1f, 0.1f, 0.13f, 0.96f};
constexpr Color kHeaderColor{0.45f, 0.08f, 0.07f, 1};
constexpr Color kRewardColor{0.95f, 0.7f, 0.15f, 1};
constexpr Color kButtonColor{0.2f, 0.55f, 0.25f, 1};
constexpr Color kMenuColor{0.25f, 0.32f, 0.5f, 1};

struct ButtonLook {
  const char* part;
  Vec2 position;
  Vec2 size;
  Color color;
};
constexpr ButtonLook kReward{"rewardButton", {0, -175}, {560, 100}, kRewardColor};
constexpr ButtonLook kRestart{"restartButton", {-210, -305}, {380, 100}, kButtonColor};
constexpr ButtonLook kMenu{"menuButton", {210, -305}, {380, 100}, kMenuColor};

SceneObject& element(World& w, SceneObject& parent, const char* name, Vec2 pos, Vec2 size) {
  SceneObject& o = w.createObject(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.setAnchor({0.5f, 0.5f});
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

Text& label(World& w, SceneObject& parent, const char* name, Vec2 pos, Vec2 size, float fontSize,
            TextAnchor align = TextAnchor::MiddleCenter) {
  SceneObject& o = element(w, parent, name, pos, size);
  auto& t = o.addComponent<Text>();
  t.fontSize = fontSize;
  t.fontStyle = FontStyle::Bold;
  t.alignment = align;
  t.horizontalOverflow = HorizontalOverflow::Overflow;
  auto& ol = o.addComponent<Outline>();
  ol.effectColor = {0, 0, 0, 0.8f};
  ol.effectDistance = {3, -3};
  return t;
}

Image& picture(World& w, SceneObject& parent, const char* name, const char* sprite, Vec2 pos, Vec2 size,
               Color color = {1, 1, 1, 1}) {
  SceneObject& o = element(w, parent, name, pos, size);
  auto& img = o.addComponent<Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = false;
  return img;
}

// A clickable area over a button part of the widget, with its label (hidden until the button's
// event shows it).
Text& button(World& w, SceneObject& parent, EndWnd& wnd, const ButtonLook& look, const char* name, const char* text,
             const char* click, const char* over) {
  SceneObject& o = element(w, parent, name, look.position, look.size);
  auto& hit = o.addComponent<Image>();
  hit.color = {1, 1, 1, 0}; // the widget draws the button; this only catches the pointer
  o.addComponent<PointerTarget>().bindClick(wnd, click).bindEnter(wnd, over);
  Text& t = label(w, o, "Label", {0, 0}, look.size, 46);
  t.text = text;
  t.object().setActive(false);
  return t;
}

} // namespace

std::shared_ptr<const WidgetData> endWindowWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart panel{"panel", WidgetPartKind::Picture, "roundedRect", kPanel};
    panel.setup.color = kPanelColor;
    WidgetPart header{"header", WidgetPartKind::Picture, "roundedRect", {kPanel.x, 150}};
    header.setup.position = {0, kPanel.y / 2 - 75};
    header.setup.color = kHeaderColor;
    WidgetPart skull{"skull", WidgetPartKind::Picture, "skull", {96, 96}};
    skull.setup.position = {-kPanel.x / 2 + 80, kPanel.y / 2 - 75};
    d.parts = {panel, header, skull};
    for (const ButtonLook& b : {kReward, kRestart, kMenu}) {
      WidgetPart part{b.part, WidgetPartKind::Picture, "roundedRect", b.size};
      part.setup.position = b.position;
      part.setup.color = b.color;
      part.setup.scale = {0, 0}; // each button pops in with its event
      d.parts.push_back(part);
    }

    // Opening: the panel springs up, then the buttons pop in one after another.
    WidgetAnimation start{"start"};
    for (const char* p : {"panel", "header", "skull"}) {
      start.scale(p, 0, {0.3f, 0.3f}).scale(p, 0.25f, {1.05f, 1.05f}).scale(p, 0.35f, {1, 1});
    }
    start.color("panel", 0, {kPanelColor.r, kPanelColor.g, kPanelColor.b, 0}).color("panel", 0.2f, kPanelColor);
    start.color("header", 0, {kHeaderColor.r, kHeaderColor.g, kHeaderColor.b, 0}).color("header", 0.2f, kHeaderColor);
    auto pop = [&](const ButtonLook& b, float at, const char* event) {
      start.scale(b.part, 0, {0, 0}).scale(b.part, at, {0, 0});
      start.scale(b.part, at + 0.12f, {1.1f, 1.1f}).scale(b.part, at + 0.2f, {1, 1});
      start.event(at, event);
    };
    pop(kReward, 0.45f, "reward");
    pop(kRestart, 0.7f, "restart");
    pop(kMenu, 0.85f, "menu");

    // Closing: everything shrinks away; its last frame hides the window.
    WidgetAnimation end{"end"};
    for (const char* p : {"panel", "header", "skull", kReward.part, kRestart.part, kMenu.part}) {
      end.scale(p, 0, {1, 1}).scale(p, 0.1f, {1.05f, 1.05f}).scale(p, 0.3f, {0.1f, 0.1f});
    }
    end.color("panel", 0, kPanelColor).color("panel", 0.3f, {kPanelColor.r, kPanelColor.g, kPanelColor.b, 0});
    end.event(0.3f, "end");

    d.animations = {start, end};
    for (const auto& [name, b] :
         {std::pair{"rewardOver", kReward}, std::pair{"restartOver", kRestart}, std::pair{"menuOver", kMenu}}) {
      WidgetAnimation over{name};
      over.scale(b.part, 0, {1, 1}).scale(b.part, 0.1f, {1.08f, 1.08f}).scale(b.part, 0.25f, {1, 1});
      d.animations.push_back(over);
    }
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildLevelEndWindow(World& w, GM& gm) {
  SceneObject& canvas = w.createObject("EndCanvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>().sortingOrder = 10; // over the HUD and its banner

  SceneObject& backObj = w.createObject("EndBack", &canvas);
  backObj.addComponent<RectTransform>().stretch();
  backObj.addComponent<Image>().color = {0, 0, 0, 0.6f}; // also keeps clicks off the HUD below
  backObj.setActive(false);

  SceneObject& windowObj = element(w, canvas, "EndWindow", {0, -20}, kPanel);
  auto& wnd = windowObj.addComponent<EndWnd>();
  wnd.back = &backObj;
  SceneObject& widgetObj = element(w, windowObj, "EndWidget", {0, 0}, kPanel);
  wnd.mainSK = &widgetObj.addComponent<Widget>(endWindowWidget());

  Text& title = label(w, windowObj, "Title", {0, kPanel.y / 2 - 85}, {800, 90}, 72);
  title.text = "GAME OVER";

  picture(w, windowObj, "CoinIcon", "coin", {-250, 180}, {84, 84});
  wnd.coinsUI = &label(w, windowObj, "Coins", {40, 180}, {500, 80}, 56, TextAnchor::MiddleLeft);
  picture(w, windowObj, "GemIcon", "gem", {-250, 80}, {84, 84});
  wnd.gemsUI = &label(w, windowObj, "Gems", {40, 80}, {500, 80}, 56, TextAnchor::MiddleLeft);

  // The profile level: a star with the level number and the experience bar beside it.
  SceneObject& lvl = element(w, windowObj, "Level", {0, -35}, {800, 110});
  wnd.lvlGO = &lvl;
  picture(w, lvl, "Star", "star", {-330, 0}, {120, 120}, {1, 0.8f, 0.2f, 1});
  wnd.levelUI = &label(w, lvl, "LevelNumber", {-330, -4}, {120, 80}, 44);
  Image& barBack = picture(w, lvl, "BarBack", "bar", {70, 0}, {600, 56}, {0.05f, 0.05f, 0.07f, 1});
  barBack.type = ImageType::Sliced;
  Image& bar = picture(w, lvl, "BarFill", "", {70, 0}, {572, 34}, {0.3f, 0.85f, 0.35f, 1});
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0;
  wnd.progressUI = &bar;

  wnd.rewardUI = &button(w, windowObj, wnd, kReward, "RewardButton", "x2 REWARD", "RewardClick", "RewardOver");
  wnd.restartUI = &button(w, windowObj, wnd, kRestart, "RestartButton", "RESTART", "RestartClick", "RestartOver");
  wnd.menuUI = &button(w, windowObj, wnd, kMenu, "MenuButton", "MENU", "MenuClick", "MenuOver");

  gm.endWnd = &wnd;
}

} // namespace scenes
