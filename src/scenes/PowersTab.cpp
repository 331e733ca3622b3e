#include "scenes/PowersTab.hpp"

#include "menu/PowerItem.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "scenes/LevelCards.hpp"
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

// clang-format off
// Gems per level of each power; entry t - 1 is power t. The strongest effects cost the most.
constexpr std::array<int, PowerItem::kCount> kPrices{
  40, 10, 15, 20, 20,   // twin shot, bullet speed, critical chance, critical damage, damage
  15, 20, 10, 15, 30,   // fire rate, hit points, knockback, armour, coins
  15, 15, 10, 15, 25,   // move speed, pierce, range, recharge, kill heal
  50, 15, 40, 40, 60,   // revive, low hp, rocket, fan shot, block
  20, 60, 15, 15, 20,   // distance, bomb, day heal, full crit, glass cannon
};
// clang-format on

constexpr float kRowHeight = 104;
constexpr Vec2 kPicture{88, 88};
constexpr Color kOff{0.45f, 0.45f, 0.5f, 1}, kOn{0.4f, 1, 0, 1}, kOwned{1, 0.78f, 0.25f, 1};
constexpr float kPulse = 0.3f;

Vec4 rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// A row's picture: the power's icon ("skins": frame t - 1 is power t) in a frame that is grey,
// green or gold ("lock": off, on, owned), with a pulse ("btnOver").
std::shared_ptr<const WidgetData> powerWidget() {
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart frame{"frame", WidgetPartKind::Picture, "roundedFrame", kPicture + Vec2(10, 10)};
    WidgetPart picture{"picture", WidgetPartKind::Picture, kit::pictureStrip(kUpgradeIcons), kPicture * 0.78f};
    d.parts = {frame, picture};
    WidgetAnimation skins{"skins"}, lock{"lock"}, over{"btnOver"};
    skins.atlasFrames("picture", PowerItem::kCount);
    const Color frames[] = {kOff, kOn, kOwned};
    for (int f = 0; f < 3; ++f)
      lock.key("frame", WidgetProperty::Color, static_cast<float>(f) / WidgetData::kFrameRate, rgba(frames[f]),
               WidgetInterpolation::Stepped);
    over.scale("picture", 0, {1, 1}).scale("picture", kPulse / 2, {1.2f, 1.2f}).scale("picture", kPulse, {1, 1});
    over.scale("frame", 0, {1, 1}).scale("frame", kPulse / 2, {1.08f, 1.08f}).scale("frame", kPulse, {1, 1});
    d.animations = {skins, lock, over};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

} // namespace

void buildPowersTab(World& w, Upgrades& screen) {
  RectTransform* panelRt = screen.powersT.get();
  if (!panelRt) return;
  SceneObject& panel = panelRt->object();
  // The list fills the panel under the rule, however tall the window makes it.
  kit::ScrollList list =
      kit::scrollList(w, panel, "PowerList", {.pos = {0, -60}, .size = {-60, -180}, .stretched = true}, kRowHeight,
                      Look::Panel, Look::ListRow);
  for (int type = 1; type <= PowerItem::kCount; ++type) {
    const std::string n = std::to_string(type);
    SceneObject& row = kit::addRow(w, list, "Power" + n);
    auto& item = row.addComponent<PowerItem>();
    item.type = type;
    item.price = kPrices[static_cast<size_t>(type - 1)];

    SceneObject& art = kit::element(w, row, "Art", {.pos = {60, 0}, .size = kPicture, .anchor = kit::kLeft});
    item.skMain = &art.addComponent<Widget>(powerWidget());
    Text& info =
        kit::label(w, row, "Info", {.pos = {120, 0}, .size = {500, 96}, .anchor = kit::kLeft, .pivot = kit::kLeft},
                   Look::Body, "", TextAnchor::MiddleLeft);
    info.horizontalOverflow = HorizontalOverflow::Wrap; // the longest texts take two lines
    info.fontSize = 26;
    item.info = &info;

    // At the cap the tag hides, and with it the buy button, showing the mark beneath.
    const kit::Place tagAt{.pos = {-14, 0}, .size = {270, 84}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}};
    kit::label(w, row, "Owned", tagAt, Look::Caption, "OWNED");
    Image& tag = kit::panel(w, row, "Price", tagAt, Look::ListRow);
    kit::icon(w, tag.object(), "Gem", {.pos = {30, 0}, .size = {44, 44}, .anchor = kit::kLeft}, "gem");
    kit::label(w, tag.object(), "Amount", {.pos = {58, 0}, .size = {70, 60}, .anchor = kit::kLeft, .pivot = kit::kLeft},
               Look::Body, std::to_string(item.price), TextAnchor::MiddleLeft);
    kit::Button buy =
        kit::button(w, tag.object(), "PowerBuy" + n,
                    {.pos = {-4, 0}, .size = {138, 64}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}, Look::Button, "BUY");
    buy.target.bindClick(item, "Buy").bindEnter(item, "Over");
    item.priceGO = &tag.object();
    item.buy = &buy.target;
    item.buyLabel = &buy.label;
    screen.powers.emplace_back(&item);
  }
}

} // namespace scenes
