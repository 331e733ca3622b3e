/*
 * Builds the perk controls inside the screen's perks panel and wires them up. Each perk icon is a
 * button carrying a Perk component, while the buy button carries a PerkBtn, and both draw their
 * effects through a widget on a stretched child element. Clicks and hovers reach those components
 * by handler name, and respec goes straight to the Upgrades screen. The builder also stores the
 * texts, perks and buy button in the screen's own fields, so it needs a screen whose panel is
 * already set.
 */
#include "scenes/PerksTab.hpp"

#include "menu/Perk.hpp"
#include "menu/PerkBtn.hpp"
#include "menu/PerkTable.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"

#include <array>
#include <memory>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

// The perks' pictures, in type order.
constexpr std::array<const char*, perks::kCount> kPictures{
    "upgradeDamage",    "upgradeCritChance", "upgradeCritDamage", "upgradeFireRate",
    "upgradeHitPoints", "upgradeCoins",      "upgradeMoveSpeed",  "heart"};

constexpr Vec2 kIconSize{88, 88};
constexpr float kIconPitch = 136;
constexpr Color kGlow{0.4f, 1, 0, 1}; // the description's green
constexpr float kPulse = 0.25f;       // seconds of the hover and purchase pulse

Vec4 rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// A perk icon: the picture ("perk": frame k - 1 is perk k), a pulse ("over") and a ring that
// lights while the perk is selected ("select", "deselect").
std::shared_ptr<const WidgetData> perkWidget() {
  // Built on the first call and then shared, so all the icons point at one constant copy of the
  // data.
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart ring{"ring", WidgetPartKind::Picture, "roundedFrame", kIconSize + Vec2(16, 16)};
    ring.setup.color = withAlpha(kGlow, 0);
    WidgetPart picture{"picture", WidgetPartKind::Picture, kit::pictureStrip(kPictures), kIconSize * 0.7f};
    d.parts = {ring, picture};
    WidgetAnimation perk{"perk"}, over{"over"}, select{"select"}, deselect{"deselect"};
    perk.atlasFrames("picture", perks::kCount);
    over.scale("picture", 0, {1, 1}).scale("picture", kPulse / 2, {1.15f, 1.15f}).scale("picture", kPulse, {1, 1});
    // Select ends on the colour that deselect starts from, and the reverse, so playing them in
    // turn shows no jump. Keep the end keys matched when changing either.
    select.color("ring", 0, withAlpha(kGlow, 0)).color("ring", 0.15f, kGlow);
    select.scale("ring", 0, {0.9f, 0.9f}).scale("ring", 0.15f, {1, 1});
    deselect.color("ring", 0, kGlow).color("ring", 0.15f, withAlpha(kGlow, 0));
    d.animations = {perk, over, select, deselect};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

// The buy button's glow: dark on the off frame, lit on the on frame ("state"), with a pulse on
// hover and on purchase ("over").
std::shared_ptr<const WidgetData> buyWidget(Vec2 size) {
  // Built anew on each call, unlike the icon's data, because the glow's size depends on the
  // argument.
  WidgetData d;
  WidgetPart glow{"glow", WidgetPartKind::Picture, "roundedFrame", size + Vec2(18, 18)};
  d.parts = {glow};
  WidgetAnimation state{"state"}, over{"over"};
  // Stepped keys one frame apart hold each colour with no blend, so the frame shown alone decides
  // between dark and lit.
  state.key("glow", WidgetProperty::Color, 0, rgba(withAlpha(kGlow, 0)), WidgetInterpolation::Stepped);
  state.key("glow", WidgetProperty::Color, 1 / WidgetData::kFrameRate, rgba(kGlow), WidgetInterpolation::Stepped);
  // For the 220 x 56 button the glow is 238 x 74. It jumps to about 267 x 93, then shrinks back to
  // its own size.
  over.scale("glow", 0, {1.12f, 1.25f}).scale("glow", kPulse, {1, 1});
  d.animations = {state, over};
  return WidgetData::make(std::move(d));
}

Text& text(World& w, SceneObject& parent, const char* name, const kit::Place& at, Look look) {
  Text& t = kit::label(w, parent, name, at, look);
  t.richText = true;
  return t;
}

} // namespace

// Without a panel nothing is built and the screen's fields stay as they were. A second call would
// append another set of perks to the screen's list.
void buildPerksTab(World& w, Upgrades& screen) {
  RectTransform* panelRt = screen.perksT.get();
  if (!panelRt) return;
  // The contents keep together in the middle of the room under the heading, which is shorter in
  // upright windows.
  SceneObject& panel = kit::element(w, panelRt->object(), "PerkContent", {.pos = {0, -67}, .size = {660, 400}});

  screen.curSkillPoints =
      &text(w, panel, "SkillPoints", {.pos = {0, -18}, .size = {660, 36}, .anchor = kit::kTop}, Look::Body);

  SceneObject& grid =
      kit::element(w, panel, "PerkIcons", {.pos = {0, -128}, .size = {4 * kIconPitch, 192}, .anchor = kit::kTop});
  for (int type = 1; type <= perks::kCount; ++type) {
    const int i = type - 1;
    // Four columns centred on the grid, two rows. Type 1 gives i = 0, so x = -1.5 * 136 = -204 and
    // y = 48; type 6 gives i = 5, column 1, so x = -68 and y = -48.
    const Vec2 at{(static_cast<float>(i % 4) - 1.5f) * kIconPitch, i < 4 ? 48.0f : -48.0f};
    kit::Button b = kit::button(w, grid, "Perk" + std::to_string(type), {.pos = at, .size = kIconSize}, Look::Tab, "");
    auto& perk = b.object.addComponent<Perk>();
    perk.type = type;
    SceneObject& art = kit::element(w, b.object, "Art", kit::fill());
    perk.mainSK = &art.addComponent<Widget>(perkWidget());
    b.target.bindClick(perk, "Click").bindEnter(perk, "Over");
    // Added in type order, so a list that starts empty holds perk k at index k - 1.
    screen.perks.emplace_back(&perk);
  }

  Text& info = text(w, panel, "PerkInfo", {.pos = {0, -262}, .size = {660, 72}, .anchor = kit::kTop}, Look::Body);
  info.text = "Choose a perk";
  screen.perkInfo = &info;

  const Vec2 buttonSize{220, 56};
  kit::Button buy = kit::button(w, panel, "PerkBuyButton",
                                {.pos = {-130, -334}, .size = buttonSize, .anchor = kit::kTop}, Look::Button, "BUY");
  auto& btn = buy.object.addComponent<PerkBtn>();
  SceneObject& glow = kit::element(w, buy.object, "Glow", kit::fill());
  btn.mainSK = &glow.addComponent<Widget>(buyWidget(buttonSize));
  btn.target = &buy.target;
  buy.target.bindClick(btn, "Click").bindEnter(btn, "Over");
  // Shares the buy button's x of -130, so the two must move together.
  btn.reason = &kit::label(w, panel, "PerkBuyReason", {.pos = {-130, -382}, .size = {300, 28}, .anchor = kit::kTop},
                           Look::Caption);
  screen.perkBtn = &btn;

  kit::Button respec =
      kit::button(w, panel, "RespecButton", {.pos = {130, -334}, .size = buttonSize, .anchor = kit::kTop},
                  Look::MenuButton, "RESPEC");
  respec.target.bindClick(screen, "Respec");
  kit::label(w, panel, "RespecNote", {.pos = {130, -382}, .size = {300, 28}, .anchor = kit::kTop}, Look::Caption,
             "Refunds every point");
}

} // namespace scenes
