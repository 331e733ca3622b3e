/*
 * Picks an element's index from a list of rects and keeps no state between calls. The four
 * directions go to spatial, which scores every other element against the focused one; Next and
 * Previous step through readingOrder, which groups centres into rows. When nothing holds the focus
 * yet, start chooses instead. The indices belong to the list passed in, so they mean nothing once
 * that list is rebuilt.
 */
#include "platform/ui/UiFocus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace dr {
namespace {

// A perpendicular offset counts twice the distance along the way: an element straight ahead
// beats a nearer one well off to the side.
constexpr float kAcrossWeight = 2;
// An element counts as lying that way once its centre is past a quarter of the two elements'
// extent: cards that spring in a few pixels apart stay one row.
constexpr float kAheadFraction = 0.25f;

std::optional<size_t> spatial(const std::vector<FocusItem>& items, size_t from, Vec2 dir) {
  const int along = dir.x != 0 ? 0 : 1, across = 1 - along;
  const FocusItem& f = items[from];
  std::optional<size_t> best;
  std::tuple<int, float> bestKey{2, std::numeric_limits<float>::max()};
  for (size_t j = 0; j < items.size(); ++j) {
    if (j == from) continue;
    const FocusItem& c = items[j];
    const Vec2 v = c.centre - f.centre;
    const float ahead = v[along] * dir[along];
    // With half extents of 40 and 40 along the way, the centre must lie at least 20 ahead. The
    // floor of 1 keeps zero-sized elements at the same spot from counting.
    if (ahead < std::max(1.0f, kAheadFraction * (f.half[along] + c.half[along]))) continue;
    const float side = std::abs(v[across]);
    const bool overlapping = side < f.half[across] + c.half[across];
    const int tier = overlapping || side <= ahead ? 0 : 1;
    // Tiers compare first, so the distance decides only within a tier. 100 ahead and 0 aside
    // scores 100 and beats 60 ahead and 30 aside, which scores 120. An equal key keeps the earlier
    // element.
    const std::tuple<int, float> key{tier, ahead + kAcrossWeight * side};
    if (key < bestKey) {
      bestKey = key;
      best = j;
    }
  }
  return best;
}

} // namespace

std::optional<size_t> UiFocus::start(const std::vector<FocusItem>& items, float screenHeight,
                                     std::optional<Vec2> near) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].preferred) return i;
  const Vec2 from = near ? *near : Vec2(0, screenHeight);
  std::optional<size_t> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < items.size(); ++i) {
    const Vec2 d = items[i].centre - from;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

std::vector<size_t> UiFocus::readingOrder(const std::vector<FocusItem>& items) {
  std::vector<size_t> byHeight(items.size());
  for (size_t i = 0; i < items.size(); ++i) byHeight[i] = i;
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](size_t a, size_t b) { return items[a].centre.y > items[b].centre.y; });
  std::vector<size_t> out;
  out.reserve(items.size());
  for (size_t i = 0; i < byHeight.size();) {
    const FocusItem& first = items[byHeight[i]];
    // Measured from the row's first element, not the previous one, so a staircase of elements
    // cannot chain into one row. A first centre at 500 with half height 20 takes in centres down
    // to 480.
    size_t end = i + 1;
    while (end < byHeight.size() && items[byHeight[end]].centre.y >= first.centre.y - first.half.y) ++end;
    std::vector<size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(i),
                            byHeight.begin() + static_cast<std::ptrdiff_t>(end));
    // The row arrives sorted by height, so equal x needs the index to restore the list's order.
    std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) {
      return items[a].centre.x < items[b].centre.x || (items[a].centre.x == items[b].centre.x && a < b);
    });
    out.insert(out.end(), row.begin(), row.end());
    i = end;
  }
  return out;
}

std::optional<size_t> UiFocus::move(const std::vector<FocusItem>& items, size_t from, NavCommand command) {
  if (from >= items.size()) return std::nullopt;
  switch (command) {
  case NavCommand::Up:
    return spatial(items, from, {0, 1});
  case NavCommand::Down:
    return spatial(items, from, {0, -1});
  case NavCommand::Left:
    return spatial(items, from, {-1, 0});
  case NavCommand::Right:
    return spatial(items, from, {1, 0});
  case NavCommand::Next:
  case NavCommand::Previous: {
    const std::vector<size_t> order = readingOrder(items);
    const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const size_t n = order.size();
    // Adding n first keeps the unsigned index from going below zero: at 0 of 4, Previous gives 3.
    const size_t to = command == NavCommand::Next ? (at + 1) % n : (at + n - 1) % n;
    if (order[to] == from) return std::nullopt;
    return order[to];
  }
  case NavCommand::Confirm:
  case NavCommand::Back:
    break;
  }
  return std::nullopt;
}

} // namespace dr
