/*
 * Holds the challenge table and the arithmetic and text built on it. Each row ties a challenge to
 * its profile fields through member pointers, so a row found by id can be applied to the Main at
 * hand. Main::ChallengeStep uses Find and NextTarget to advance a stage, while Text reads the
 * current target through the same row.
 */
#include "profile/Challenges.hpp"

#include "profile/Main.hpp"

#include <charconv>
#include <cmath>

namespace {

// id, counter, target, level, base, first piece, last piece
const std::array<ChallengeInfo, Challenges::kCount> kChallenges{{
    {1, &Main::curZombies, &Main::maxZombies, &Main::s1Current, 50, "Kill <color=#8BFF00>",
     "</color> Zombies\n( <color=#8BFF00>+1%</color> Damage )"},
    {2, &Main::curCritHits, &Main::maxCritHits, &Main::s2Current, 500, "Score <color=#8BFF00>",
     "</color> Critical Hits\n( <color=#8BFF00>+1%</color> Critical Damage )"},
    {3, &Main::curRockets, &Main::maxRockets, &Main::s3Current, 75, "Call <color=#8BFF00>",
     "</color> Rockets\n( <color=#8BFF00>+0.25%</color> Critical Chance )"},
    {4, &Main::curBombs, &Main::maxBombs, &Main::s4Current, 50, "Drop <color=#8BFF00>",
     "</color> Bombs while running\n( <color=#8BFF00>+1%</color> Move Speed )"},
    {5, &Main::curCoins, &Main::maxCoins, &Main::s5Current, 500, "Collect <color=#8BFF00>",
     "</color> Coins\n( <color=#8BFF00>+2.5%</color> Magnet Radius )"},
    {6, &Main::curDays, &Main::maxDays, &Main::s6Current, 10, "Survive <color=#8BFF00>",
     "</color> Days\n( <color=#8BFF00>+2%</color> XP Bonus )"},
    {7, &Main::curPistols, &Main::maxPistols, &Main::s7Current, 100, "Get <color=#8BFF00>",
     "</color> kills with Pistols\n( <color=#8BFF00>+1%</color> Fire Rate )"},
    {8, &Main::curShotgun, &Main::maxShotgun, &Main::s8Current, 100, "Get <color=#8BFF00>",
     "</color> kills with Shotgun\n( <color=#8BFF00>+1%</color> Damage Reduction )"},
    {9, &Main::curSMG, &Main::maxSMG, &Main::s9Current, 100, "Get <color=#8BFF00>",
     "</color> kills with SMG\n( <color=#8BFF00>+0.25%</color> Critical Chance )"},
    {10, &Main::curSnipers, &Main::maxSnipers, &Main::s10Current, 100, "Get <color=#8BFF00>",
     "</color> kills with Sniper\n( <color=#8BFF00>+1%</color> Critical Damage )"},
    {11, &Main::curFlamethrower, &Main::maxFlamethrower, &Main::s11Current, 100, "Get <color=#8BFF00>",
     "</color> kills with Flamethrower\n( <color=#8BFF00>+1%</color> Range )"},
    {12, &Main::curLauncher, &Main::maxLauncher, &Main::s12Current, 100, "Get <color=#8BFF00>",
     "</color> kills with Launcher\n( <color=#8BFF00>+1%</color> Damage )"},
    {13, &Main::curWeaponUpg, &Main::maxWeaponUpg, &Main::s13Current, 5, "Buy <color=#8BFF00>",
     "</color> Weapon Upgrades\n( <color=#8BFF00>+1%</color> Gems Drop Rate )"},
    {14, &Main::curRecover, &Main::maxRecover, &Main::s14Current, 100, "Recover <color=#8BFF00>",
     "</color> Health\n( <color=#8BFF00>+1</color> Health )"},
    {15, &Main::curBosses, &Main::maxBosses, &Main::s15Current, 5, "Kill <color=#8BFF00>",
     "</color> Bosses\n( <color=#8BFF00>+1%</color> Damage )"},
}};

} // namespace

// Challenge id sits at index id - 1, so the table must stay in id order without gaps. Callers have
// to test for null.
const ChallengeInfo* Challenges::Find(int id) {
  if (id < 1 || id > kCount) return nullptr;
  return &kChallenges[static_cast<size_t>(id - 1)];
}

const std::array<ChallengeInfo, Challenges::kCount>& Challenges::All() { return kChallenges; }

// Works from the base, not from the previous target, so truncation does not add up: base 50 gives
// 62 at level 1 (from 62.5) and 78 at level 2 (from 78.125), where going on from 62 would give 77.
float Challenges::NextTarget(float base, int32_t level) {
  return std::trunc(base * std::pow(1.25f, static_cast<float>(level)));
}

// Fixed format keeps large targets free of an exponent. to_chars writes no terminator, so the
// string is built from the range up to `end`.
std::string Challenges::FormatTarget(float target) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, target, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The target comes from the profile's field, not from its level, so the text shows the stage just
// completed until ChallengeStep writes the next target.
std::string Challenges::Text(const Main& profile, int id) {
  const ChallengeInfo* c = Find(id);
  if (!c) return {};
  return std::string(c->firstPiece) + FormatTarget(profile.*(c->target)) + c->lastPiece;
}
