/*
 * Holds the shop's fixed gun table and turns a weapon record into a price, an upgraded record or
 * panel text. Lookups by gun id go through one bounds-checked helper, so an id outside the table
 * gives null, an empty name or level 0. The text functions only preview the next level and change
 * nothing; ApplyUpgrade alone writes to the record.
 */
#include "menu/GunShop.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace gunshop {
namespace {

struct GunRow {
  const char* name;
  int unlockLevel; // Main::UnlockNextGun's thresholds
  const char* special;
};

// clang-format off
constexpr std::array<GunRow, kGuns> kRows{{
  {"PISTOLS",      1,  "<color=#00B5FF>Special:</color> fire with both <color=#FFBA00>Pistols</color>"},
  {"SHOTGUN",      4,  "<color=#00B5FF>Special:</color> bullet's explode"},
  {"SMG",          8,  "<color=#00B5FF>Special:</color> 100% Crit Chance"},
  {"SNIPER",       12, "<color=#00B5FF>Special:</color> Zombies can't see You"},
  {"FLAMETHROWER", 15, "<color=#00B5FF>Special:</color> recover Health"},
  {"LAUNCHER",     20, "<color=#00B5FF>Special:</color> 100% Chance to call a Rocket"},
}};
// clang-format on

const GunRow* row(int gun) { return gun >= 1 && gun <= kGuns ? &kRows[static_cast<size_t>(gun - 1)] : nullptr; }

// Fixed-point text without the locale's decimal separator: to_chars never uses one.
std::string fixed(double v, int decimals) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  // A double too long for the 64 characters gives "0"; even the largest float has 39 integer
  // digits and fits.
  std::string s = ec == std::errc() ? std::string(buf, end) : std::string("0");
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

std::string pair(const std::string& now, const std::string& next) {
  return now + " > <color=#8CFF00>" + next + "</color>";
}

} // namespace

int32_t UpgradePrice(const Weapon& w) {
  const int64_t price = std::max<int64_t>(w.price, 1);
  const int64_t level = std::max<int64_t>(w.upgrade, 1);
  // Worked example: price 100 at level 3 gives step 100 / 5 + 25 = 45, pairs 3 x 2 = 6, and so 100
  // + 270 = 370 coins.
  const int64_t step = price / 5 + 25;
  // level x (level - 1) x step can pass int64 only for absurd levels; cap before multiplying.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  const int64_t pairs = level * (level - 1); // level <= 2^31, so this fits
  // Dividing the limit instead of multiplying first keeps the test itself from overflowing. The
  // sum below stays under 2^32, and min cuts it back to the int32 range.
  const int64_t grow = pairs > kMax / step ? kMax : pairs * step;
  return static_cast<int32_t>(std::min(price + grow, kMax));
}

void ApplyUpgrade(Weapon& w) {
  w.damage *= kDamageStep;
  w.fireRate /= kFireRateStep;
  w.range *= kRangeStep;
  // At the largest int32 the level stays put, because signed overflow is undefined; the three
  // stats above still change.
  if (w.upgrade < std::numeric_limits<int32_t>::max()) w.upgrade += 1;
}

std::string Whole(double v) {
  const long long r = std::llround(v);
  return r == 0 ? std::string() : std::to_string(r);
}

std::string Hundredths(double v) { return fixed(v, 2); }

std::string Tenths(double v) {
  std::string s = fixed(v, 1);
  // "0.5" -> ".5", "-0.5" -> "-.5"
  const size_t digit = s[0] == '-' ? 1 : 0;
  if (s.size() > digit + 1 && s[digit] == '0' && s[digit + 1] == '.') s.erase(digit, 1);
  return s;
}

std::string DamageText(int gun, const Weapon& w) {
  // Tripling comes before rounding: a Shotgun damage of 4.6 shows 14 (from 13.8), not 15. The
  // factors 1.1 and 1.05 in these previews must change together with the step constants
  // ApplyUpgrade uses.
  const double d = gun == 2 ? static_cast<double>(w.damage) * 3 : static_cast<double>(w.damage);
  return pair(Whole(d), Whole(d * 1.1));
}

std::string FireRateText(const Weapon& w) {
  const double f = w.fireRate;
  return pair(Hundredths(f), Hundredths(f / 1.1));
}

std::string RangeText(const Weapon& w) {
  const double r = w.range;
  return pair(Tenths(r), Tenths(r * 1.05));
}

const char* SpecialText(int gun) {
  const GunRow* r = row(gun);
  return r ? r->special : nullptr;
}

const char* Name(int gun) {
  const GunRow* r = row(gun);
  return r ? r->name : "";
}

int UnlockLevel(int gun) {
  const GunRow* r = row(gun);
  return r ? r->unlockLevel : 0;
}

} // namespace gunshop
