#include "scenes/LevelCards.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "run/GM.hpp"
#include "run/Upgrade.hpp"
#include "scenes/MenuLayout.hpp"
#include "scenes/kit/Elements.hpp"

#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;
using kit::style;

// The cards' layout and timing, canvas units of the 1920 x 1080 layout and seconds.
struct CardSpot {
  float delay; // seconds from the choice's set-up to the card's appearance
  Vec2 position;
};
// clang-format off
constexpr CardSpot kCards[] = {
  // delay  position
  {0.15f,  {-520, -40}},
  {0.35f,  {   0, -40}},
  {0.55f,  { 520, -40}},
};
// clang-format on
constexpr Vec2 kCardSize{460, 640};
constexpr float kIconY = 130;          // the icon disc's centre above the card's middle
constexpr float kIconSize = 190;       // the icon picture
constexpr float kNameY = -62;          // the card's name, under the divider
constexpr Vec2 kNameSize{420, 60};     // the name's box
constexpr float kTextY = -195;         // the text's centre below the card's middle
constexpr Vec2 kTextSize{400, 200};    // the text's box
constexpr float kTitleY = 420;         // the title above the cards' middle
constexpr float kStartTime = 0.35f;    // the spring-in
constexpr float kHoverTime = 0.12f;    // hover in and out
constexpr float kHoverScale = 1.06f;   // a hovered card grows by this
constexpr float kOutcomeTime = 0.3f;   // "Select" and "No"
constexpr float kDimmed = 0.45f;       // a card that was not chosen darkens to this share of its colour
constexpr float kBackdropAlpha = 0.6f; // the screen behind the cards
constexpr float kNarrowScale = 0.66f;  // the cards' size in an upright window

constexpr Color kFrame{0.42f, 0.46f, 0.56f, 1};
constexpr Color kHighlight{1, 0.78f, 0.2f, 1}; // hover and choice: gold
constexpr Color kDisc{0.08f, 0.08f, 0.1f, 1};

// A card that was not chosen darkens but stays opaque, so the map does not show through it.
Color dimmed(Color c) { return {c.r * kDimmed, c.g * kDimmed, c.b * kDimmed, c.a}; }

// The card's own parts (not the backdrop and the title) with their visible colours.
struct PartLook {
  const char* name;
  Color color;
};

} // namespace

// clang-format off
const std::array<const char*, 25> kUpgradeIcons = {
  "upgradeTwinShot",  "upgradeBulletSpeed", "upgradeCritChance", "upgradeCritDamage", "upgradeDamage",
  "upgradeFireRate",  "upgradeHitPoints",   "upgradeKnockback",  "upgradeArmour",     "upgradeCoins",
  "upgradeMoveSpeed", "upgradePierce",      "upgradeRange",      "upgradeRecharge",   "upgradeKillHeal",
  "upgradeRevive",    "upgradeLowHP",       "upgradeRocket",     "upgradeFanShot",    "upgradeBlock",
  "upgradeDistance",  "upgradeBomb",        "upgradeDayHeal",    "upgradeFullCrit",   "upgradeGlassCannon",
};
// clang-format on

std::shared_ptr<const WidgetData> upgradeCardWidget(bool withHeader) {
  auto make = [](bool header) {
    const Color face = style(Look::Card).fill;
    const PartLook cardParts[] = {{"glow", withAlpha(kHighlight, 0)},
                                  {"frame", kFrame},
                                  {"face", face},
                                  {"disc", kDisc},
                                  {"ring", kFrame},
                                  {"icon", {1, 1, 1, 1}},
                                  {"divider", withAlpha(kFrame, 0.6f)}};
    WidgetData d;
    if (header) {
      // The backdrop and the title sit around the middle card, which this first card is left of.
      const Vec2 centre = -kCards[0].position;
      WidgetPart back{"backdrop", WidgetPartKind::Picture, "white", {6000, 4000}};
      back.setup.position = centre;
      WidgetPart title{"title", WidgetPartKind::Text, "", {1400, 96}, "CHOOSE AN UPGRADE"};
      title.setup.position = centre + Vec2(0, kTitleY);
      for (WidgetPart* p : {&back, &title}) p->setup.color.a = 0;
      d.parts = {back, title};
    }
    auto part = [&](const char* name, const char* image, Vec2 size, Vec2 at) {
      WidgetPart p{name, WidgetPartKind::Picture, image, size};
      p.setup.position = at;
      p.setup.color = {1, 1, 1, 0}; // hidden until "Start": a cleared card shows nothing
      d.parts.push_back(p);
    };
    part("glow", "roundedRect", kCardSize + Vec2(44, 44), {0, 0});
    part("frame", "roundedRect", kCardSize, {0, 0});
    part("face", "roundedRect", kCardSize - Vec2(12, 12), {0, 0});
    part("disc", "circle", {250, 250}, {0, kIconY});
    part("ring", "ring", {262, 262}, {0, kIconY});
    d.parts.push_back({"icon", WidgetPartKind::Picture, kit::pictureStrip(kUpgradeIcons), {kIconSize, kIconSize}});
    d.parts.back().setup.position = {0, kIconY};
    d.parts.back().setup.color = {1, 1, 1, 0};
    part("divider", "white", {340, 4}, {0, -15});

    // "Start": the card springs up from small and fades in.
    WidgetAnimation start{"Start"};
    for (const PartLook& p : cardParts) {
      start.scale(p.name, 0, {0.55f, 0.55f})
          .scale(p.name, kStartTime * 0.7f, {1.05f, 1.05f})
          .scale(p.name, kStartTime, {1, 1});
      start.color(p.name, 0, withAlpha(p.color, 0)).color(p.name, kStartTime * 0.45f, p.color);
    }
    if (header) {
      start.color("backdrop", 0, {0, 0, 0, 0}).color("backdrop", kStartTime, {0, 0, 0, kBackdropAlpha});
      start.color("title", 0, withAlpha(kHighlight, 0)).color("title", kStartTime, kHighlight);
      start.scale("title", 0, {0.7f, 0.7f}).scale("title", kStartTime, {1, 1});
    }

    // "Over" / "Out": a gold rim and glow, and the card a little larger.
    WidgetAnimation over{"Over"}, out{"Out"};
    for (const PartLook& p : cardParts) {
      over.scale(p.name, 0, {1, 1}).scale(p.name, kHoverTime, {kHoverScale, kHoverScale});
      out.scale(p.name, 0, {kHoverScale, kHoverScale}).scale(p.name, kHoverTime, {1, 1});
    }
    over.color("glow", 0, withAlpha(kHighlight, 0)).color("glow", kHoverTime, withAlpha(kHighlight, 0.55f));
    over.color("frame", 0, kFrame).color("frame", kHoverTime, kHighlight);
    over.color("ring", 0, kFrame).color("ring", kHoverTime, kHighlight);
    out.color("glow", 0, withAlpha(kHighlight, 0.55f)).color("glow", kHoverTime, withAlpha(kHighlight, 0));
    out.color("frame", 0, kHighlight).color("frame", kHoverTime, kFrame);
    out.color("ring", 0, kHighlight).color("ring", kHoverTime, kFrame);

    // "Select": the chosen card flashes and pulses; "No": the others fade and shrink back.
    WidgetAnimation select{"Select"}, no{"No"};
    for (const PartLook& p : cardParts) {
      select.scale(p.name, 0, {kHoverScale, kHoverScale})
          .scale(p.name, kOutcomeTime * 0.4f, {1.12f, 1.12f})
          .scale(p.name, kOutcomeTime, {1.08f, 1.08f});
      no.scale(p.name, 0, {1, 1}).scale(p.name, kOutcomeTime, {0.92f, 0.92f});
      no.color(p.name, 0, p.color).color(p.name, kOutcomeTime, dimmed(p.color));
    }
    select.color("glow", 0, withAlpha({1, 1, 1, 1}, 0.9f)).color("glow", kOutcomeTime, withAlpha(kHighlight, 0.8f));
    select.color("frame", 0, {1, 1, 1, 1}).color("frame", kOutcomeTime, kHighlight);
    select.color("ring", 0, {1, 1, 1, 1}).color("ring", kOutcomeTime, kHighlight);

    // "Icon": frame f shows the icon of upgrade f + 1.
    WidgetAnimation icon{"Icon"};
    icon.atlasFrames("icon", static_cast<int>(kUpgradeIcons.size()));

    d.animations = {start, over, out, select, no, icon};
    return WidgetData::make(std::move(d));
  };
  static const std::shared_ptr<const WidgetData> first = make(true), others = make(false);
  return withHeader ? first : others;
}

void buildLevelCards(World& w, GM& gm) {
  SceneObject& canvas = kit::canvas(w, "CardsCanvas", 5); // over the HUD, under the end window
  // A phone held upright is narrower than the row of cards: the row shrinks to fit, the title with it.
  auto& layout = canvas.addComponent<MenuLayout>();
  for (size_t i = 0; i < std::size(kCards); ++i) {
    const std::string n = std::to_string(i + 1);
    const kit::Place wide{.pos = kCards[i].position, .size = kCardSize};
    const kit::Place narrow{.pos = kCards[i].position * Vec2(kNarrowScale, 1), .size = kCardSize};
    SceneObject& cardObj = kit::element(w, canvas, "UpgradeCard" + n, wide);
    layout.add(*cardObj.getComponent<RectTransform>(), wide, narrow, false, kNarrowScale);
    auto& card = cardObj.addComponent<Upgrade>();
    card.delay = kCards[i].delay;
    SceneObject& widgetObj = kit::element(w, cardObj, "CardWidget", kit::fill());
    card.sk = &widgetObj.addComponent<Widget>(upgradeCardWidget(i == 0));

    // The button: the whole card catches the pointer; the widget draws what it looks like. The
    // text sits on it, so a listing of the screen's buttons reads each card.
    SceneObject& button = kit::element(w, cardObj, "UpgradeButton" + n, kit::fill());
    Image& hit = button.addComponent<Image>();
    hit.color = {1, 1, 1, 0};
    button.addComponent<PointerTarget>().bindClick(card, "Click").bindEnter(card, "Over").bindLeave(card, "Out");
    Text& text = kit::label(w, button, "CardText", {.pos = {0, kTextY}, .size = kTextSize}, Look::UpgradeText);
    text.richText = true;
    text.horizontalOverflow = HorizontalOverflow::Wrap;
    text.bestFit = true; // the longest texts step down a little rather than leave the card
    text.maxSize = text.fontSize;
    text.minSize = text.fontSize * 0.7f;
    text.object().setActive(false); // comes in a moment after the card
    card.curText = &text;
    Text& name = kit::label(w, button, "CardName", {.pos = {0, kNameY}, .size = kNameSize}, Look::UpgradeTitle);
    name.object().setActive(false);
    card.titleText = &name;

    button.setActive(false);
    card.buttonGO = &button;

    gm.upgrades.emplace_back(&card);
  }
}

} // namespace scenes
