/*
 * Reduces run records to the figures of the tables, chart and JSON. summarise() makes one pass to
 * group the records and find the furthest day, because the boss-day columns must be known before
 * any group's shares are counted. A second pass over the groups works out means, percentiles,
 * shares and card effects from the played runs, while failed ones are only counted.
 */
#include "app/sim/Stats.hpp"

#include "run/Spawner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace app::sim {
namespace {

constexpr size_t kTopCards = 3;

double mean(const std::vector<double>& v) {
  // NaN keeps "no data" apart from a true mean of 0, as for minutes to death in a group where no
  // run died.
  if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0;
  for (const double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

std::vector<CardEffect> cardEffects(const std::vector<const RunRecord*>& runs) {
  std::map<int, CardEffect> byCard;
  for (const RunRecord* r : runs)
    for (const int c : r->cards) byCard[c].card = c;
  std::vector<CardEffect> out;
  for (auto& [id, e] : byCard) {
    std::vector<double> with, without;
    // A run is sorted by whether it holds the card at all, so taking a card twice counts once.
    for (const RunRecord* r : runs)
      (std::find(r->cards.begin(), r->cards.end(), id) != r->cards.end() ? with : without)
          .push_back(static_cast<double>(r->days));
    if (with.empty() || without.empty()) continue; // every run or none took it: nothing to compare
    e.withDays = mean(with);
    e.withoutDays = mean(without);
    e.runsWith = static_cast<int>(with.size());
    out.push_back(e);
  }
  // The map yields ascending card ids and the sort is stable, so equal lifts stay in id order.
  std::stable_sort(out.begin(), out.end(),
                   [](const CardEffect& a, const CardEffect& b) { return a.lift() > b.lift(); });
  if (out.size() > kTopCards) out.resize(kTopCards);
  return out;
}

} // namespace

int percentile(const std::vector<int>& sorted, double p) {
  const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
  // For p = 10 and 25 values the rank is ceil(2.5) = 3, which is index 2. The clamp makes p = 0
  // pick the first value.
  const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
  return sorted[i];
}

StudyStats summarise(const std::vector<RunRecord>& records) {
  StudyStats out;
  // Keeps the groups in order of first appearance, since the map alone would sort them by number.
  std::vector<std::tuple<int, int, int>> order;
  std::map<std::tuple<int, int, int>, std::vector<const RunRecord*>> groups;
  int furthest = 0;
  for (const RunRecord& r : records) {
    const auto key = std::make_tuple(r.spec.map, r.spec.gun, r.spec.skin);
    if (!groups.count(key)) order.push_back(key);
    groups[key].push_back(&r);
    if (r.played()) furthest = std::max(furthest, r.days);
  }
  // The first boss day is listed even when no run got that far, so the list is not empty.
  for (int d = Spawner::kBossDayEvery; d <= std::max(furthest, Spawner::kBossDayEvery); d += Spawner::kBossDayEvery)
    out.bossDays.push_back(d);

  for (const auto& key : order) {
    GroupStats g;
    std::tie(g.map, g.gun, g.skin) = key;
    std::vector<const RunRecord*> played;
    for (const RunRecord* r : groups[key]) (r->played() ? played.push_back(r) : void(++g.failed));
    g.runs = static_cast<int>(groups[key].size());
    std::vector<double> days, kills, coins, gems, xp, death;
    for (const RunRecord* r : played) {
      g.days.push_back(r->days);
      days.push_back(r->days);
      kills.push_back(r->kills);
      coins.push_back(r->coins);
      gems.push_back(r->gems);
      xp.push_back(r->xp);
      if (r->died)
        death.push_back(r->minutes);
      else
        ++g.aliveAtEnd;
    }
    g.daysMean = mean(days);
    g.kills = mean(kills);
    g.coins = mean(coins);
    g.gems = mean(gems);
    g.xp = mean(xp);
    g.minutesToDeath = mean(death);
    // percentile() indexes into the vector, so a group without played runs keeps its zeros.
    if (!played.empty()) {
      // Sorts a copy, because g.days has to stay in run order.
      std::vector<int> sorted = g.days;
      std::sort(sorted.begin(), sorted.end());
      g.daysP10 = percentile(sorted, 10);
      g.daysP50 = percentile(sorted, 50);
      g.daysP90 = percentile(sorted, 90);
    }
    for (const int boss : out.bossDays) {
      int reached = 0;
      for (const RunRecord* r : played) reached += r->days >= boss ? 1 : 0;
      g.bossShare.push_back(played.empty() ? 0.0 : static_cast<double>(reached) / static_cast<double>(played.size()));
    }
    g.topCards = cardEffects(played);
    out.groups.push_back(std::move(g));
  }
  return out;
}

} // namespace app::sim
