/*
 * Draws a study's results as one PNG, with a panel for each map that has results. drawChart finds
 * one day range for the whole picture, sizes the canvas by the number of maps, then hands each
 * map's groups to panel, which turns the day counts into shares, fits the y axis to the largest
 * share and paints grid, bars, labels and legend. A group's place in the list passed to panel
 * fixes its bar position, colour and legend row alike.
 */
#include "app/sim/Chart.hpp"

#include "app/sim/Canvas.hpp"
#include "app/sim/StudyFile.hpp"
#include "app/sim/TextFormat.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app::sim {
namespace {

// The layout, pixels.
constexpr int kWidth = 1200;
constexpr int kPanelHeight = 330;
constexpr int kTitleHeight = 44;
constexpr int kMinDays = 5;                                      // the day axis runs at least this far
// This leaves a plot of 930 x 240 pixels; the wide right margin holds the legend.
constexpr int kLeft = 70, kRight = 200, kTop = 40, kBottom = 50; // a panel's margins round its plot

constexpr Rgb kBackground{250, 250, 247}, kInk{40, 40, 48}, kGrid{215, 215, 210}, kSoft{110, 110, 120};
// clang-format off
constexpr std::array<Rgb, 8> kSeries{{
    {31, 119, 180}, {255, 127, 14}, {44, 160, 44}, {214, 39, 40},
    {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127},
}};
// clang-format on

std::string seriesName(const GroupStats& g, bool skins) {
  return skins ? gunName(g.gun) + " S" + std::to_string(g.skin) : gunName(g.gun);
}

// Needs maxDay of at least 1, since the slot width is divided by it.
void panel(Canvas& c, int top, int map, const std::vector<const GroupStats*>& groups, int maxDay, bool skins) {
  const int x0 = kLeft, x1 = kWidth - kRight, y0 = top + kTop, y1 = top + kPanelHeight - kBottom;
  c.text(x0, top + 6, "MAP " + std::to_string(map) + " (LEVEL" + std::to_string(map) + ")", kInk, 2);

  // Each series' share of runs per day.
  std::vector<std::vector<double>> share;
  // Starting at 10 % keeps the axis height above zero when there are no runs, as bar heights are
  // divided by it.
  double top_share = 0.1;
  for (const GroupStats* g : groups) {
    std::vector<double> s(static_cast<size_t>(maxDay) + 1, 0.0);
    // A day below 1 counts as day 1, so index 0 stays empty and a day is its own index.
    for (const int d : g->days) s[static_cast<size_t>(std::clamp(d, 1, maxDay))] += 1.0;
    for (double& v : s) v = g->days.empty() ? 0.0 : v / static_cast<double>(g->days.size());
    top_share = std::max(top_share, *std::max_element(s.begin(), s.end()));
    share.push_back(std::move(s));
  }
  // The y axis ends at a labelled line: a whole 10 %, or 20 % when labels every 10 % would crowd.
  const int step = top_share > 0.6 ? 2 : 1;
  // A top share of 0.34 gives an axis to 0.4; 0.7 is labelled in steps of 20 % and ends at 0.8.
  // The tiny subtraction stops rounding noise just above a whole step from adding another one.
  top_share = std::ceil(top_share * 10.0 / step - 1e-9) * step / 10.0;

  for (int t = 0; t <= static_cast<int>(std::lround(top_share * 10)); t += step) {
    const int y = y1 - static_cast<int>(std::lround((y1 - y0) * (t / 10.0) / top_share));
    c.hline(x0, x1, y, kGrid);
    const std::string label = std::to_string(t * 10) + "%";
    c.text(x0 - 8 - Canvas::textWidth(label), y - 7, label, kSoft);
  }
  c.vline(x0, y0, y1, kInk);
  c.hline(x0, x1, y1, kInk);

  // A slot per day, a bar per series inside it.
  const double slot = static_cast<double>(x1 - x0) / maxDay;
  // The bars share the middle 80 % of a slot: with 5 days a slot is 186 pixels, so four series get
  // 37 pixels each.
  const int bar = std::max(1, static_cast<int>((slot * 0.8) / static_cast<double>(std::max<size_t>(groups.size(), 1))));
  const int labelEvery = slot >= 24 ? 1 : slot >= 12 ? 2 : 5;
  for (int d = 1; d <= maxDay; ++d) {
    const int left = x0 + static_cast<int>(std::lround(slot * (d - 1) + slot * 0.1));
    for (size_t s = 0; s < groups.size(); ++s) {
      const double v = share[s][static_cast<size_t>(d)];
      const int h = static_cast<int>(std::lround((y1 - y0) * v / top_share));
      // A share too small to round to one pixel draws nothing.
      if (h > 0)
        c.fill(left + static_cast<int>(s) * bar, y1 - h, std::max(1, bar - (bar > 3 ? 1 : 0)), h,
               kSeries[s % kSeries.size()]);
    }
    if (d % labelEvery == 0 || d == 1) {
      const std::string label = std::to_string(d);
      const int mid = x0 + static_cast<int>(std::lround(slot * (d - 0.5)));
      c.vline(mid, y1, y1 + 4, kInk);
      c.text(mid - Canvas::textWidth(label) / 2, y1 + 8, label, kSoft);
    }
  }
  c.text((x0 + x1) / 2 - Canvas::textWidth("DAY REACHED") / 2, y1 + 28, "DAY REACHED", kInk);
  c.text(8, y0 - 16, "SHARE OF RUNS", kInk, 1);

  // The legend, right of the plot.
  for (size_t s = 0; s < groups.size(); ++s) {
    const int y = y0 + static_cast<int>(s) * 24;
    c.fill(x1 + 16, y, 14, 14, kSeries[s % kSeries.size()]);
    c.text(x1 + 38, y, seriesName(*groups[s], skins), kInk);
  }
}

} // namespace

bool drawChart(const Study& study, const StudyStats& stats, const std::string& path) {
  int maxDay = kMinDays;
  // Taken over all maps, so that the panels have the same day axis and can be compared by eye.
  for (const GroupStats& g : stats.groups)
    for (const int d : g.days) maxDay = std::max(maxDay, d);
  std::vector<int> maps;
  // Keeps the study's order, drops maps without results and lists a repeated map once.
  for (const int m : study.maps)
    for (const GroupStats& g : stats.groups)
      if (g.map == m && std::find(maps.begin(), maps.end(), m) == maps.end()) maps.push_back(m);
  Canvas c(kWidth, kTitleHeight + kPanelHeight * static_cast<int>(std::max<size_t>(maps.size(), 1)), kBackground);
  c.text(kLeft, 8, "DAYS REACHED PER GUN", kInk, 2);
  c.text(kLeft, 28, describe(study), kSoft, 1);
  for (size_t i = 0; i < maps.size(); ++i) {
    std::vector<const GroupStats*> groups;
    // The pointers refer into stats, which outlives the drawing.
    for (const GroupStats& g : stats.groups)
      if (g.map == maps[i]) groups.push_back(&g);
    panel(c, kTitleHeight + static_cast<int>(i) * kPanelHeight, maps[i], groups, maxDay, study.skins.size() > 1);
  }
  return c.save(path);
}

} // namespace app::sim
