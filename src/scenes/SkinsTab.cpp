/*
 * Builds the contents of the skins tab from one table, kSkins, whose row order fixes both the skin
 * numbers and the picture frames. buildSkinsTab lays a grid in the panel that the screen already
 * holds, and buildCard fills each slot with a picture, a caption and two overlapping buttons wired
 * to a SkinItem. The pictures share a single widget description, made on first use, and differ
 * only in which frame of its animations they show. The panel has to exist before buildSkinsTab
 * runs, so buildUpgrades calls buildTabs first.
 */
#include "scenes/SkinsTab.hpp"

#include "menu/SkinItem.hpp"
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
#include "scenes/kit/Layouts.hpp"

#include <array>
#include <memory>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

// A skin's card: the colour of its headgear, a mark for what it does in a run, its price in gems
// and its caption (name, then what it does).
struct SkinRow {
  Color color;      // the face of the card's picture
  const char* mark; // picture drawn on the face
  Color markInk;    // the mark's colour, dark on a light face
  int price;        // gems
  const char* caption;
};

constexpr Color kLightInk{1, 1, 1, 0.92f}, kDarkInk{0.1f, 0.1f, 0.12f, 0.9f};

// clang-format off
constexpr std::array<SkinRow, SkinItem::kCount> kSkins{{
  // face colour                mark               ink        price  caption
  {{0.55f, 0.36f, 0.2f, 1},    "heart",           kLightInk, 0,     "Survivor\nThe first face"},
  {{0.5f, 0.33f, 0.16f, 1},    "gunPistols",      kLightInk, 40,    "Gunslinger\nTwin pistols"},
  {{0.85f, 0.12f, 0.12f, 1},   "gunSMG",          kLightInk, 60,    "Commando\nDeadly SMG crits"},
  {{0.95f, 0.2f, 0.6f, 1},     "star",            kLightInk, 80,    "Punk\nMore crits"},
  {{0.33f, 0.4f, 0.2f, 1},     "gunLauncher",     kLightInk, 100,   "Rocketeer\nRocket strikes"},
  {{0.98f, 0.8f, 0.1f, 1},     "gunShotgun",      kDarkInk,  120,   "Builder\nBlasting shells"},
  {{0.2f, 0.2f, 0.26f, 1},     "gunSniper",       kLightInk, 140,   "Shadow\nWide sniper shot"},
  {{0.88f, 0.2f, 0.08f, 1},    "gunFlamethrower", kLightInk, 160,   "Firefighter\nFlame armour"},
  {{0.7f, 0.72f, 0.78f, 1},    "shield",          kDarkInk,  200,   "Knight\nTough, but slow"},
  {{0.95f, 0.95f, 0.95f, 1},   "plus",            {0.85f, 0.1f, 0.1f, 1}, 250, "Medic\nKills may heal"},
  {{0.72f, 0.78f, 0.18f, 1},   "skull",           kDarkInk,  300,   "Hazmat\nPoison-proof"},
}};
// clang-format on

constexpr Vec2 kCard{155, 190};
constexpr Vec2 kGap{14, 12};
constexpr int kColumns = 6;
// The heading's rule sits at -130, so the grid starts just under it. Two rows of cards take 392
// units and end 534 below the panel's top, inside its 620.
constexpr float kGridTop = -142; // below the panel's heading and rule
constexpr Vec2 kPicture{130, 84};
constexpr float kFace = 70;
constexpr Color kGold{1, 0.8f, 0.3f, 1};

// The card's picture. "skins": frame k - 1 is skin k (face colour and mark); "lock": the state
// frames off (0: dim, a grey lock), on (1: bright, a gold lock) and owned (2: no lock);
// "select" / "deselect": the worn ring lights with a pop or goes dark; "btnOver": a pulse.
std::shared_ptr<const WidgetData> skinWidget() {
  // Built once, on the first call, then shared read-only, so nothing that belongs to a single card
  // may go in here.
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart ring{"ring", WidgetPartKind::Picture, "roundedFrame", kPicture + Vec2(10, 10)};
    // The ring starts with zero alpha and stays invisible until "select" lights it.
    ring.setup.color = withAlpha(kGold, 0);
    WidgetPart face{"face", WidgetPartKind::Picture, "circle", {kFace, kFace}};
    WidgetPart mark{
        "mark", WidgetPartKind::Picture, kit::pictureStrip(kSkins, &SkinRow::mark), {kFace * 0.55f, kFace * 0.55f}};
    WidgetPart shade{"shade", WidgetPartKind::Picture, "circle", {kFace, kFace}};
    shade.setup.color = {0, 0, 0, 0};
    WidgetPart lock{"lock", WidgetPartKind::Picture, "lock", {34, 34}};
    // Works out at x 39, y -21. The lock is 34 wide and so begins at x 22, clear of the mark,
    // which reaches only 19.25 from the centre.
    lock.setup.position = {kFace * 0.5f + 4, -kFace * 0.3f};
    lock.setup.color = {1, 1, 1, 0};
    d.parts = {ring, face, mark, shade, lock};

    WidgetAnimation skins{"skins"};
    for (int k = 0; k < SkinItem::kCount; ++k) {
      // One key per frame: skin 4 is k = 3, so its pink face and star sit on frame 3. Stepped keys
      // hold each colour until the next one, so neighbouring skins never blend.
      const float t = static_cast<float>(k) / WidgetData::kFrameRate;
      const SkinRow& r = kSkins[static_cast<size_t>(k)];
      skins.key("face", WidgetProperty::Color, t, {r.color.r, r.color.g, r.color.b, r.color.a},
                WidgetInterpolation::Stepped);
      skins.key("mark", WidgetProperty::Color, t, {r.markInk.r, r.markInk.g, r.markInk.b, r.markInk.a},
                WidgetInterpolation::Stepped);
    }
    // The frame count has to match the strip of pictures, which comes from the same table as the
    // colours. That keeps each mark on the frame of its own face.
    skins.atlasFrames("mark", SkinItem::kCount);

    WidgetAnimation lockAnim{"lock"};
    const Color lockOff{0.6f, 0.6f, 0.65f, 1};
    // Read together with the next array: entry f of both makes up state f. For example, f = 1
    // gives a light 0.2 shade under a gold lock, and f = 2 clears both.
    const Color shades[3] = {{0, 0, 0, 0.6f}, {0, 0, 0, 0.2f}, {0, 0, 0, 0}};
    const Color locks[3] = {lockOff, kGold, withAlpha(kGold, 0)};
    for (int f = 0; f < 3; ++f) {
      const float t = static_cast<float>(f) / WidgetData::kFrameRate;
      const Color& s = shades[f];
      const Color& l = locks[f];
      lockAnim.key("shade", WidgetProperty::Color, t, {s.r, s.g, s.b, s.a}, WidgetInterpolation::Stepped);
      lockAnim.key("lock", WidgetProperty::Color, t, {l.r, l.g, l.b, l.a}, WidgetInterpolation::Stepped);
    }

    WidgetAnimation select{"select"}, deselect{"deselect"}, over{"btnOver"};
    select.color("ring", 0, withAlpha(kGold, 0)).color("ring", 0.15f, kGold);
    select.scale("ring", 0, {1.25f, 1.25f}).scale("ring", 0.2f, {1, 1});
    // Face and mark have identical scale keys, so the mark keeps its proportion to the face during
    // the pop.
    select.scale("face", 0, {1, 1}).scale("face", 0.1f, {1.25f, 1.25f}).scale("face", 0.3f, {1, 1});
    select.scale("mark", 0, {1, 1}).scale("mark", 0.1f, {1.25f, 1.25f}).scale("mark", 0.3f, {1, 1});
    deselect.color("ring", 0, kGold).color("ring", 0.15f, withAlpha(kGold, 0));
    // Ends at the normal scale by itself, so no animation is needed for the pointer leaving.
    over.scale("face", 0, {1, 1}).scale("face", 0.08f, {1.1f, 1.1f}).scale("face", 0.2f, {1, 1});
    d.animations = {skins, lockAnim, select, deselect, over};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

// `type` counts from 1 and must not exceed SkinItem::kCount, since type - 1 indexes the table
// unchecked.
SkinItem& buildCard(World& w, SceneObject& card, int type) {
  const SkinRow& r = kSkins[static_cast<size_t>(type - 1)];
  const std::string name = "Skin" + std::to_string(type);
  auto& item = card.addComponent<SkinItem>();
  item.type = type;
  item.price = r.price;
  SceneObject& art =
      kit::element(w, card, "Picture", {.pos = {0, -6 - kPicture.y / 2}, .size = kPicture, .anchor = kit::kTop});
  item.skMain = &art.addComponent<Widget>(skinWidget());
  Text& info = kit::label(w, card, "Caption",
                          {.pos = {0, -92}, .size = {kCard.x - 8, 48}, .anchor = kit::kTop, .pivot = kit::kTop},
                          Look::Caption, r.caption);
  info.fontSize = 19;
  info.lineSpacing = 0.95f;
  item.info = &info;

  // Both buttons use this place, so only one of them may be active at a time. It tops out 144
  // below the card's top, 4 under the caption's box.
  const kit::Place button{.pos = {0, 8}, .size = {kCard.x - 18, 38}, .anchor = {0.5f, 0}, .pivot = {0.5f, 0}};
  // The price with the gem's picture at the button's left end.
  kit::Button buy = kit::button(w, card, name + "Buy", button, Look::Button, std::to_string(r.price));
  kit::icon(w, buy.object, "Gem", {.pos = {22, 0}, .size = {30, 30}, .anchor = kit::kLeft}, "gem");
  buy.label.fontSize = 28;
  // Aligned right to keep the digits away from the gem at the left end; the padding replaces the
  // one kit::button set from the look.
  buy.label.alignment = TextAnchor::MiddleRight;
  buy.label.padding = {16, 0};
  buy.target.bindClick(item, "Buy").bindEnter(item, "Over");
  item.buyBtn = &buy.object;
  kit::Button wear = kit::button(w, card, name + "Wear", button, Look::Button, "WEAR");
  wear.label.fontSize = 26;
  wear.target.bindClick(item, "Select");
  item.selectBtn = &wear.object;
  // Each card starts out showing its price button, even the skin that costs 0.
  wear.object.setActive(false);
  return item;
}

} // namespace

void buildSkinsTab(World& w, Upgrades& screen) {
  // Filled in by buildTabs. If it is still null, the tab stays empty and no rows are added to
  // `screen.skins`.
  RectTransform* panelRect = screen.skinsTransform.get();
  if (!panelRect) return;
  SceneObject& panel = panelRect->object();
  // Comes to 1000 by 392. The two rows are fixed here, so with six columns there is room for
  // twelve skins; a thirteenth needs a taller grid.
  const Vec2 size{kCard.x * kColumns + kGap.x * (kColumns - 1), kCard.y * 2 + kGap.y};
  SceneObject& grid =
      kit::element(w, panel, "SkinGrid", {.pos = {0, kGridTop}, .size = size, .anchor = kit::kTop, .pivot = kit::kTop});
  // Runs in ascending order, so skin `type` is appended as the (type - 1)th entry of this loop,
  // matching its table row.
  for (int type = 1; type <= SkinItem::kCount; ++type) {
    const Vec2 at = kit::gridSlot(type - 1, SkinItem::kCount, kColumns, kCard, kGap);
    Image& card = kit::panel(w, grid, "Skin" + std::to_string(type), {.pos = at, .size = kCard}, Look::Card);
    screen.skins.emplace_back(&buildCard(w, card.object(), type));
  }
  // Why a grey price cannot be pressed, beside the heading.
  kit::label(w, panel, "SkinsHint", {.pos = {-40, -40}, .size = {330, 80}, .anchor = {1, 1}, .pivot = {1, 1}},
             Look::Caption, "Grey prices need more gems.\nBought once, worn any time.", TextAnchor::MiddleRight);
}

} // namespace scenes
