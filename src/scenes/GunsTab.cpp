/*
 * Fills two panels of the upgrade screen and stores pointers to the parts that change in the
 * Upgrades object. buildGunShop reaches the panels through the screen's own references, so these
 * must be set before the call. One builder makes a button per gun, each with a GunIcon, a widget
 * and two labels; the other makes the stat rows, the price and the upgrade button, whose texts
 * start empty where the value depends on the gun. Moving looks come from two shared widget
 * descriptions, and pointer events are bound by handler name.
 */
#include "scenes/GunsTab.hpp"

#include "menu/GunIcon.hpp"
#include "menu/GunShop.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"

#include <memory>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

// ----- The gun list ---------------------------------------------------------------------------

constexpr Vec2 kIconSize{210, 170};
// Less the 210 x 170 icon, the pitches leave gaps of 25 between columns and 20 between rows.
constexpr float kColumnPitch = 235;
constexpr float kFirstRowY = -240, kRowPitch = 190; // from the panel's top, below its rule
constexpr Vec2 kPictureSize{150, 96};
constexpr Color kSelectGlow{1, 0.78f, 0.25f, 1};
constexpr float kGlowTime = 0.15f;

// The "guns" animation is given gunshop::kGuns frames over this strip, so it needs one picture per
// gun; adding a gun means adding a name here.
std::string gunStrip() { return "gunPistols|gunShotgun|gunSMG|gunSniper|gunFlamethrower|gunLauncher"; }

// A gun icon's look: a ring lit while the gun is selected, the gun's picture (frame-picked by
// "guns") or a lock ("lock"), and a pulse under the pointer ("over").
std::shared_ptr<const WidgetData> gunIconWidget() {
  // Built on the first call and then handed to each icon, so a change to this description shows on
  // all of them.
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart ring{"ring", WidgetPartKind::Picture, "roundedFrame", kIconSize + Vec2(12, 12)};
    // Alpha 0 matches the first key of "select" and the last of "deselect", so the ring neither
    // shows before a selection nor jumps when one starts or ends.
    ring.setup.color = withAlpha(kSelectGlow, 0);
    WidgetPart picture{"picture", WidgetPartKind::Picture, gunStrip(), kPictureSize};
    picture.setup.position = {0, -2};
    WidgetPart lock{"lockPicture", WidgetPartKind::Picture, "lock", {64, 64}};
    lock.setup.position = {0, -2};
    // Attachment -1 keeps the lock hidden at first; "lock" swaps the two by setting the picture to
    // -1 and the lock to 0.
    lock.setup.attachment = -1;
    d.parts = {ring, picture, lock};
    WidgetAnimation guns{"guns"}, locked{"lock"}, select{"select"}, deselect{"deselect"}, over{"over"};
    guns.atlasFrames("picture", gunshop::kGuns);
    locked.attachment("picture", 0, -1).attachment("lockPicture", 0, 0);
    select.color("ring", 0, withAlpha(kSelectGlow, 0)).color("ring", kGlowTime, kSelectGlow);
    select.scale("ring", 0, {0.92f, 0.92f}).scale("ring", kGlowTime, {1, 1});
    deselect.color("ring", 0, kSelectGlow).color("ring", kGlowTime, withAlpha(kSelectGlow, 0));
    // The pulse ends back at scale 1, so nothing has to be undone when the pointer leaves, and
    // only an enter handler is bound.
    over.scale("picture", 0, {1, 1}).scale("picture", 0.12f, {1.14f, 1.14f}).scale("picture", 0.3f, {1, 1});
    d.animations = {guns, locked, select, deselect, over};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

// Gun numbers start at 1 because the same number goes to GunIcon, gunshop::Name and
// gunshop::UnlockLevel; only the grid position is worked out from zero.
void buildGunList(World& w, SceneObject& panel, Upgrades& screen) {
  for (int gun = 1; gun <= gunshop::kGuns; ++gun) {
    // Three guns to a row: gun 5 gets column 1, row 1, hence x = 0 and y = -240 - 190 = -430,
    // while gun 1 sits at x = -235.
    const int column = (gun - 1) % 3, row = (gun - 1) / 3;
    const kit::Place at{.pos = {static_cast<float>(column - 1) * kColumnPitch, kFirstRowY - row * kRowPitch},
                        .size = kIconSize,
                        .anchor = kit::kTop};
    kit::Button b = kit::button(w, panel, std::string("Gun") + std::to_string(gun) + "Icon", at, Look::Tab, "");
    auto& icon = b.object.addComponent<GunIcon>();
    icon.type = gun;
    SceneObject& art = kit::element(w, b.object, "Art", kit::fill());
    icon.mainSK = &art.addComponent<Widget>(gunIconWidget());
    kit::label(w, b.object, "Name",
               {.pos = {0, -12}, .size = {kIconSize.x - 16, 34}, .anchor = kit::kTop, .pivot = kit::kTop},
               Look::Caption, gunshop::Name(gun));
    Text& lockText =
        kit::label(w, b.object, "LockText",
                   {.pos = {0, 10}, .size = {kIconSize.x - 16, 34}, .anchor = {0.5f, 0}, .pivot = {0.5f, 0}},
                   Look::Caption, "LEVEL " + std::to_string(gunshop::UnlockLevel(gun)));
    icon.textLock = &lockText.object();
    // The handlers are given as strings, so renaming either one has to be repeated here.
    b.target.bindClick(icon, "Select").bindEnter(icon, "Over");
    // Appended in gun order, so in a list that was empty gun n lands at index n - 1; building
    // twice would append a second set.
    screen.guns.emplace_back(&icon);
  }
}

// ----- The gun info panel ---------------------------------------------------------------------

constexpr float kRowWidth = 640, kRowHeight = 54;
// A row is 54 high, so a pitch of 62 leaves 8 between rows; index 2 lands at -215 - 124 = -339.
constexpr float kFirstStatY = -215, kStatPitch = 62; // from the panel's top
constexpr Vec2 kUpgradeSize{300, 90};
constexpr Color kBuyGlow{0.55f, 1, 0.2f, 1};
constexpr Color kNoBuy{0.4f, 0.4f, 0.44f, 1};

// The upgrade button's look, drawn behind the button: a glow that is lit while the upgrade can be
// paid ("btnState": frame 0 off, frame 1 on), a pulse under the pointer ("btnOver") and, on a
// purchase, a flash with a ring that bursts out ("upgrade").
std::shared_ptr<const WidgetData> upgradeButtonWidget() {
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart glow{"glow", WidgetPartKind::Picture, "roundedRect", kUpgradeSize + Vec2(30, 30)};
    // The same dim colour as frame 0 of "btnState", so the glow looks unpaid-for until that
    // animation says otherwise.
    glow.setup.color = withAlpha(kNoBuy, 0.35f);
    WidgetPart burst{"burst", WidgetPartKind::Picture, "roundedFrame", kUpgradeSize + Vec2(30, 30)};
    burst.setup.color = withAlpha(kBuyGlow, 0);
    d.parts = {glow, burst};
    WidgetAnimation state{"btnState"}, over{"btnOver"}, upgrade{"upgrade"};
    // Stepped keys hold their value until the next one, which keeps the glow fully off or fully on
    // with no blend between.
    const auto stepped = WidgetInterpolation::Stepped;
    const Color off = withAlpha(kNoBuy, 0.35f), on = withAlpha(kBuyGlow, 0.55f);
    state.key("glow", WidgetProperty::Color, 0, {off.r, off.g, off.b, off.a}, stepped);
    // One frame expressed in seconds, which puts the lit colour exactly on frame 1.
    state.key("glow", WidgetProperty::Color, 1 / WidgetData::kFrameRate, {on.r, on.g, on.b, on.a}, stepped);
    // The three animations touch separate properties: "btnState" the glow's colour, "btnOver" its
    // scale and "upgrade" only the burst. Keep them apart, so that a hover or a purchase flash can
    // play without overwriting whether the glow is lit.
    over.scale("glow", 0, {1, 1}).scale("glow", 0.12f, {1.08f, 1.12f}).scale("glow", 0.3f, {1, 1});
    upgrade.scale("burst", 0, {1, 1}).scale("burst", 0.4f, {1.25f, 1.45f});
    upgrade.color("burst", 0, kBuyGlow).color("burst", 0.4f, withAlpha(kBuyGlow, 0));
    d.animations = {state, over, upgrade};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

// Returns only the right-hand text, which starts empty; the caption on the left is fixed here, so
// the caller keeps a pointer to the part that changes.
Text& statRow(World& w, SceneObject& panel, const char* name, const char* caption, int index) {
  const kit::Place at{.pos = {0, kFirstStatY - static_cast<float>(index) * kStatPitch},
                      .size = {kRowWidth, kRowHeight},
                      .anchor = kit::kTop};
  Image& row = kit::panel(w, panel, name, at, Look::ListRow);
  kit::label(w, row.object(), "Caption",
             {.pos = {24, 0}, .size = {260, kRowHeight}, .anchor = kit::kLeft, .pivot = kit::kLeft}, Look::Body,
             caption, TextAnchor::MiddleLeft);
  return kit::label(w, row.object(), "Value",
                    {.pos = {-24, 0}, .size = {340, kRowHeight}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}, Look::Body,
                    "", TextAnchor::MiddleRight);
}

void buildGunInfo(World& w, SceneObject& panel, Upgrades& screen) {
  screen.gunName = &kit::label(w, panel, "GunName", {.pos = {0, -160}, .size = {kRowWidth, 44}, .anchor = kit::kTop},
                               Look::UpgradeTitle);
  screen.gunDamage = &statRow(w, panel, "DamageRow", "DAMAGE", 0);
  screen.gunFireRate = &statRow(w, panel, "FireRateRow", "FIRE RATE", 1);
  screen.gunRange = &statRow(w, panel, "RangeRow", "RANGE", 2);
  // The special and the buying row keep to the panel's foot, so an upright window's shorter
  // panel keeps them clear of the stats.
  screen.gunSpecial =
      &kit::label(w, panel, "Special", {.pos = {0, 150}, .size = {kRowWidth, 44}, .anchor = {0.5f, 0}}, Look::Body);
  // The price with its coin, left of the button.
  SceneObject& price = kit::element(w, panel, "Price", {.pos = {-170, 75}, .size = {260, 90}, .anchor = {0.5f, 0}});
  kit::icon(w, price, "Coin", {.pos = {30, 0}, .size = {64, 64}, .anchor = kit::kLeft}, "coin");
  screen.gunPrice =
      &kit::label(w, price, "Amount", {.pos = {72, 0}, .size = {190, 80}, .anchor = kit::kLeft, .pivot = kit::kLeft},
                  Look::Counter, "", TextAnchor::MiddleLeft);
  // The glow and the button share this place, so moving or resizing one moves the other. The
  // glow's pictures are 30 units larger than the button each way and show as a rim of 15 on each
  // side.
  const kit::Place btnAt{.pos = {150, 75}, .size = kUpgradeSize, .anchor = {0.5f, 0}};
  SceneObject& art = kit::element(w, panel, "UpgradeGlow", btnAt);
  screen.gunsInfoSK = &art.addComponent<Widget>(upgradeButtonWidget());
  kit::Button b = kit::button(w, panel, "UpgradeButton", btnAt, Look::Button, "UPGRADE");
  // Both events go to the screen, not to the glow widget, which the screen reaches through
  // gunsInfoSK.
  b.target.bindClick(screen, "GunBtnClick").bindEnter(screen, "GunsInfoOver");
  screen.gunBtn = &b.target;
  // Why the button cannot buy, under it.
  screen.gunNote =
      &kit::label(w, panel, "GunNote", {.pos = {150, 14}, .size = {360, 28}, .anchor = {0.5f, 0}}, Look::Caption);
}

// Turns an unset reference into a null pointer, so the caller can test and use the panel in one
// step.
SceneObject* panelObject(const Ref<RectTransform>& rt) { return rt ? &rt->object() : nullptr; }

} // namespace

// The two panels are independent: if one reference is unset, its contents are skipped and the
// screen fields they would fill stay as they were.
void buildGunShop(World& w, Upgrades& screen) {
  if (SceneObject* list = panelObject(screen.gunsTransform)) buildGunList(w, *list, screen);
  if (SceneObject* info = panelObject(screen.gunInfo)) buildGunInfo(w, *info, screen);
}

} // namespace scenes
