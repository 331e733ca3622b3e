#include "scenes/LevelEndWindow.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"

namespace scenes {
namespace {

using namespace dr;
using kit::Look;
using kit::style;

constexpr Vec2 kPanel{900, 780};
constexpr float kHeaderHeight = 150;

// The three buttons: where they sit on the panel and the part of the window's widget that glows
// behind each while the pointer is over it.
struct ButtonSpot {
  const char* name; // the button's object, named for what it does
  const char* glow; // its widget part
  Vec2 position;
  Vec2 size;
  Look look;
};
constexpr ButtonSpot kReward{"DoubleRewardButton", "rewardGlow", {0, -175}, {560, 100}, Look::RewardButton};
constexpr ButtonSpot kRestart{"RestartButton", "restartGlow", {-210, -305}, {380, 100}, Look::Button};
constexpr ButtonSpot kMenu{"MenuButton", "menuGlow", {210, -305}, {380, 100}, Look::MenuButton};

// A button of the window, hidden until its event brings it in; its label is what EndWnd shows.
Text& button(World& w, SceneObject& parent, EndWnd& wnd, const ButtonSpot& spot, const char* text, const char* click,
             const char* over) {
  kit::Button b = kit::button(w, parent, spot.name, {.pos = spot.position, .size = spot.size}, spot.look, text);
  b.target.bindClick(wnd, click).bindEnter(wnd, over);
  b.object.setActive(false);
  return b.label;
}

} // namespace

std::shared_ptr<const WidgetData> endWindowWidget() {
  static std::shared_ptr<const WidgetData> shared = [] {
    const kit::StyleRow& window = style(Look::Window);
    const kit::StyleRow& header = style(Look::WindowHeader);
    WidgetData d;
    WidgetPart panel{"panel", WidgetPartKind::Picture, window.sprite, kPanel};
    panel.setup.color = window.fill;
    WidgetPart top{"header", WidgetPartKind::Picture, header.sprite, {kPanel.x, kHeaderHeight}};
    top.setup.position = {0, kPanel.y / 2 - kHeaderHeight / 2};
    top.setup.color = header.fill;
    WidgetPart skull{"skull", WidgetPartKind::Picture, "skull", {96, 96}};
    skull.setup.position = {-kPanel.x / 2 + 80, kPanel.y / 2 - kHeaderHeight / 2};
    d.parts = {panel, top, skull};
    // A soft glow behind each button, shown by its hover animation.
    for (const ButtonSpot& b : {kReward, kRestart, kMenu}) {
      WidgetPart glow{b.glow, WidgetPartKind::Picture, "roundedRect", b.size + Vec2(36, 36)};
      glow.setup.position = b.position;
      glow.setup.color = withAlpha(style(b.look).fill, 0);
      d.parts.push_back(glow);
    }

    // Opening: the panel springs up; the buttons come in with the events, one after another.
    WidgetAnimation start{"start"};
    for (const char* p : {"panel", "header", "skull"}) {
      start.scale(p, 0, {0.3f, 0.3f}).scale(p, 0.25f, {1.05f, 1.05f}).scale(p, 0.35f, {1, 1});
    }
    start.color("panel", 0, withAlpha(window.fill, 0)).color("panel", 0.2f, window.fill);
    start.color("header", 0, withAlpha(header.fill, 0)).color("header", 0.2f, header.fill);
    start.event(0.45f, "reward").event(0.7f, "restart").event(0.85f, "menu");

    // Closing: everything shrinks away; its last frame hides the window.
    WidgetAnimation end{"end"};
    for (const char* p : {"panel", "header", "skull"}) {
      end.scale(p, 0, {1, 1}).scale(p, 0.1f, {1.05f, 1.05f}).scale(p, 0.3f, {0.1f, 0.1f});
    }
    end.color("panel", 0, window.fill).color("panel", 0.3f, withAlpha(window.fill, 0));
    end.event(0.3f, "end");

    d.animations = {start, end};
    for (const auto& [name, b] :
         {std::pair{"rewardOver", kReward}, std::pair{"restartOver", kRestart}, std::pair{"menuOver", kMenu}}) {
      const Color c = style(b.look).fill;
      WidgetAnimation over{name};
      over.color(b.glow, 0, withAlpha(c, 0))
          .color(b.glow, 0.1f, {c.r, c.g, c.b, 0.45f})
          .color(b.glow, 0.4f, withAlpha(c, 0));
      over.scale(b.glow, 0, {0.95f, 0.9f}).scale(b.glow, 0.4f, {1.08f, 1.15f});
      d.animations.push_back(over);
    }
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildLevelEndWindow(World& w, GM& gm) {
  SceneObject& canvas = kit::canvas(w, "EndCanvas", 10); // over the HUD and its banner

  // The dark backdrop also keeps clicks off the HUD below.
  SceneObject& backObj = kit::panel(w, canvas, "EndBack", kit::fill(), Look::Backdrop).object();
  backObj.setActive(false);

  SceneObject& windowObj = kit::element(w, canvas, "EndWindow", {.pos = {0, -20}, .size = kPanel});
  auto& wnd = windowObj.addComponent<EndWnd>();
  wnd.back = &backObj;
  SceneObject& widgetObj = kit::element(w, windowObj, "EndWidget", kit::fill());
  wnd.mainSK = &widgetObj.addComponent<Widget>(endWindowWidget());

  kit::label(w, windowObj, "Title", {.pos = {0, kPanel.y / 2 - 85}, .size = {800, 90}}, Look::Title, "GAME OVER");

  kit::icon(w, windowObj, "CoinIcon", {.pos = {-250, 180}, .size = {84, 84}}, "coin");
  wnd.coinsUI = &kit::label(w, windowObj, "Coins", {.pos = {40, 180}, .size = {500, 80}}, Look::Counter, "",
                            TextAnchor::MiddleLeft);
  kit::icon(w, windowObj, "GemIcon", {.pos = {-250, 80}, .size = {84, 84}}, "gem");
  wnd.gemsUI = &kit::label(w, windowObj, "Gems", {.pos = {40, 80}, .size = {500, 80}}, Look::Counter, "",
                           TextAnchor::MiddleLeft);

  // The profile level: a star with the level number and the experience bar beside it.
  SceneObject& lvl = kit::element(w, windowObj, "Level", {.pos = {0, -35}, .size = {800, 110}});
  wnd.lvlGO = &lvl;
  kit::icon(w, lvl, "Star", {.pos = {-330, 0}, .size = {120, 120}}, Look::StarIcon);
  wnd.levelUI = &kit::label(w, lvl, "LevelNumber", {.pos = {-330, -4}, .size = {120, 80}}, Look::LevelNumber);
  wnd.progressUI = &kit::bar(w, lvl, "LevelBar", {.pos = {70, 0}, .size = {600, 56}}).fill;

  wnd.rewardUI = &button(w, windowObj, wnd, kReward, "x2 REWARD", "RewardClick", "RewardOver");
  // The doubled reward is paid once: the button greys out when pressed.
  wnd.rewardUI->object().getComponent<PointerTarget>()->bindClick(*wnd.rewardUI->object().getComponent<Selectable>(),
                                                                  "Disable");
  wnd.restartUI = &button(w, windowObj, wnd, kRestart, "RESTART", "RestartClick", "RestartOver");
  wnd.menuUI = &button(w, windowObj, wnd, kMenu, "MENU", "MenuClick", "MenuOver");

  gm.endWnd = &wnd;
}

} // namespace scenes
