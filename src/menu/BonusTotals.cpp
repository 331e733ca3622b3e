/*
 * Ties the upgrades screen's bonus texts to the profile through one constant table: a row names
 * the screen's field by member pointer, its caption, a function that sums the challenge levels,
 * and a suffix. A caller can walk All, pick the field out of its own Upgrades, and get the string
 * from Text. Nothing is cached, so a total reflects the profile as it is at the call.
 */
#include "menu/BonusTotals.hpp"

#include "menu/Upgrades.hpp"
#include "profile/Challenges.hpp"
#include "profile/Main.hpp"

namespace {

// Converting each level before adding makes the sums float arithmetic, so they cannot overflow as
// int32_t would.
float f(int32_t level) { return static_cast<float>(level); }

// clang-format off
const std::array<BonusTotal, BonusTotals::kCount> kTotals{{
  // field                         caption               value                                                                 suffix
  {&Upgrades::damageStat,       "Damage",             [](const Main& p) { return f(p.s1Current) + f(p.s15Current) + f(p.s12Current); }, "%"},
  {&Upgrades::critRateStat,     "Critical Chance",    [](const Main& p) { return 0.25f * f(p.s3Current) + 0.25f * f(p.s9Current); },   "%"},
  {&Upgrades::critDamageStat,   "Critical Damage",    [](const Main& p) { return f(p.s2Current) + f(p.s10Current); },                  "%"},
  {&Upgrades::moveSpeedStat,    "Move Speed",         [](const Main& p) { return f(p.s4Current); },                                    "%"},
  {&Upgrades::XPbonusStat,      "XP Bonus",           [](const Main& p) { return 2 * f(p.s6Current); },                                "%"},
  {&Upgrades::healthStat,       "Health",             [](const Main& p) { return f(p.s14Current); },                                   ""},
  {&Upgrades::gemsDropStat,     "Gems Drop Rate",     [](const Main& p) { return f(p.s13Current); },                                   "%"},
  {&Upgrades::fireRateStat,     "Fire Rate",          [](const Main& p) { return f(p.s7Current); },                                    "%"},
  {&Upgrades::dmgReductionStat, "Damage Reduction",   [](const Main& p) { return f(p.s8Current); },                                    "%"},
  {&Upgrades::RangeStat,        "Range",              [](const Main& p) { return f(p.s11Current); },                                   "%"},
  {&Upgrades::magnetStat,       "Magnet Radius",      [](const Main& p) { return 2.5f * f(p.s5Current); },                             "%"},
}};
// clang-format on

} // namespace

// Rows must number kCount: a shortfall still compiles but zero-fills the rest, and Text would then
// call a null `value`.
const std::array<BonusTotal, BonusTotals::kCount>& BonusTotals::All() { return kTotals; }

// With s3Current at 3 and s9Current at 2, the critical chance is 0.75 + 0.5, giving "1.25%".
std::string BonusTotals::Text(const BonusTotal& total, const Main& profile) {
  return Challenges::FormatTarget(total.value(profile)) + total.suffix;
}
