#include "scenes/ChallengesTab.hpp"

#include "menu/BonusTotals.hpp"
#include "menu/Challenge.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Challenges.hpp"
#include "scenes/kit/Elements.hpp"
#include "scenes/kit/Layouts.hpp"

#include <memory>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

constexpr float kTop = 150;   // the panels' heading and rule take this much at the top
constexpr float kBottom = 30; // and a margin at the bottom
constexpr float kSide = 30;
constexpr float kRowHeight = 104;
constexpr Vec2 kGauge{500, 16};
constexpr Vec2 kTotal{310, 56};
constexpr Vec2 kTotalGap{16, 10};
constexpr Color kGreen{0.545f, 1, 0, 1}; // the challenge texts' highlight

// Below the heading, down to the bottom margin, across the panel.
kit::Place body() {
  return {.pos = {0, -(kTop - kBottom) / 2}, .size = {-2 * kSide, -(kTop + kBottom)}, .stretched = true};
}

// A row's bar: a dark back and a 100-frame gauge over it ("bar", frozen at the counter's share).
std::shared_ptr<const WidgetData> barWidget() {
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart back{"back", WidgetPartKind::Picture, "bar", kGauge + Vec2(8, 8)};
    back.setup.color = kit::style(Look::BarBack).fill;
    WidgetPart gauge{"bar", WidgetPartKind::Gauge, "bar", kGauge};
    gauge.setup.color = kit::style(Look::BarFill).fill;
    gauge.setup.fill = 0;
    d.parts = {back, gauge};
    WidgetAnimation fill{"bar"};
    fill.gaugeFill("bar");
    d.animations = {fill};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

Challenge& buildRow(World& w, SceneObject& row, int type) {
  auto& c = row.addComponent<Challenge>();
  c.type = type;
  // The level on a star at the left.
  kit::icon(w, row, "Star", {.pos = {56, 0}, .size = {84, 84}, .anchor = kit::kLeft}, Look::StarIcon);
  Text& lv = kit::label(w, row, "Level", {.pos = {56, -3}, .size = {84, 60}, .anchor = kit::kLeft}, Look::LevelNumber);
  lv.fontSize = 34;
  c.lv = &lv;
  // The text above its bar, to the right.
  Text& info = kit::label(w, row, "Info", {.pos = {118, -8}, .size = {-130, 58}, .anchor = {0, 1}, .pivot = {0, 1}},
                          Look::Body, {}, TextAnchor::MiddleLeft);
  // The label spans the row but for the star: stretch it across.
  if (auto* rt = info.object().getComponent<RectTransform>()) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
  }
  info.fontSize = 22;
  c.info = &info;
  SceneObject& gauge = kit::element(w, row, "Bar", {.pos = {118 + kGauge.x / 2, 20}, .size = kGauge, .anchor = {0, 0}});
  c.mainSK = &gauge.addComponent<Widget>(barWidget());
  return c;
}

void buildTotals(World& w, SceneObject& panel, Upgrades& screen) {
  SceneObject& area = kit::element(w, panel, "Totals", body());
  const auto& all = BonusTotals::All();
  for (size_t i = 0; i < all.size(); ++i) {
    const BonusTotal& t = all[i];
    const int n = static_cast<int>(all.size());
    const Vec2 at = kit::gridSlot(static_cast<int>(i), n, 2, kTotal, kTotalGap);
    // The grid's top sits at the area's top.
    const float gridHalf = (kTotal.y * 6 + kTotalGap.y * 5) / 2;
    Image& box = kit::panel(w, area, std::string("Total") + std::to_string(i + 1),
                            {.pos = {at.x, at.y - gridHalf}, .size = kTotal, .anchor = kit::kTop}, Look::ListRow);
    kit::label(w, box.object(), "Caption",
               {.pos = {14, 0}, .size = {200, kTotal.y}, .anchor = kit::kLeft, .pivot = kit::kLeft}, Look::Caption,
               t.caption, TextAnchor::MiddleLeft)
        .fontSize = 22;
    Text& value = kit::label(w, box.object(), "Value",
                             {.pos = {-14, 0}, .size = {110, kTotal.y}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}},
                             Look::Body, "0", TextAnchor::MiddleRight);
    value.fontStyle = FontStyle::Bold;
    value.color = kGreen;
    screen.*(t.field) = &value;
  }
}

} // namespace

void buildChallengesTab(World& w, Upgrades& screen) {
  if (RectTransform* list = screen.challenges.get()) {
    kit::ScrollList rows = kit::scrollList(w, list->object(), "ChallengeList", body(), kRowHeight, Look::Panel);
    for (int type = 1; type <= Challenges::kCount; ++type) {
      SceneObject& row = kit::addRow(w, rows, "Challenge" + std::to_string(type));
      Challenge& c = buildRow(w, row, type);
      if (type == 13) screen.s13Challenge = &c;
    }
  }
  if (RectTransform* totals = screen.bonusStats.get()) buildTotals(w, totals->object(), screen);
}

} // namespace scenes
