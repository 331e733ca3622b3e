/*
 * Maps a perk type to its profile field, its gain per level and its description. Field and text
 * lookups share one bounds-checked row helper, while caps come from perkCaps, so no limit is
 * stored here. The description has three forms: health, regeneration, and the percentage perks
 * built from the table.
 */
#include "menu/PerkTable.hpp"

#include "profile/Main.hpp"
#include "profile/PerkCaps.hpp"

#include <array>
#include <charconv>

namespace perks {
namespace {

// Rows stand in type order, since the lookup takes index type - 1; moving a row would tie a type
// to another perk's field.
struct Row {
  int32_t Main::*field;
  int step; // percent (or hit points) per level
  const char* label;
};

// clang-format off
const std::array<Row, kCount> kRows{{
  // field                  step  piece after the current value (the caps are perkCaps')
  {&Main::perkDamage,       5,    "%</color> Damage \n(<color=#65FF00>"},
  {&Main::perkCritChance,   2,    "%</color> Critical Chance \n(<color=#65FF00>"},
  {&Main::perkCritDamage,   5,    "%</color> Critical Damage \n(<color=#65FF00>"},
  {&Main::perkFireRate,     4,    "%</color> Fire Rate \n(<color=#65FF00>"},
  {&Main::perkHP,           10,   ""},
  {&Main::perkMagnet,       10,   "%</color> Magnet Radius \n(<color=#65FF00>"},
  {&Main::perkMoveSpeed,    4,    "%</color> Move Speed \n(<color=#65FF00>"},
  {&Main::perkRegen,        0,    ""},
}};
// clang-format on

const Row* row(int type) { return type >= 1 && type <= kCount ? &kRows[static_cast<size_t>(type - 1)] : nullptr; }

std::string capPiece(int cap) { return "/" + std::to_string(cap) + "</color>)"; }

} // namespace

int cap(int type) {
  const int32_t c = perkCaps::capOf(type);
  // Zero stands for "no cap" to callers, so it must not be read as a limit already reached.
  return c == perkCaps::kNoCap ? 0 : c;
}

int32_t* levelField(Main& profile, int type) {
  const Row* r = row(type);
  return r ? &(profile.*(r->field)) : nullptr;
}

int32_t level(const Main& profile, int type) {
  const Row* r = row(type);
  return r ? profile.*(r->field) : 0;
}

bool belowCap(int type, int lvl) { return perkCaps::belowCap(type, lvl); }

float regenInterval(int lvl) { return 5.5f - 0.5f * static_cast<float>(lvl); }

std::string shortest(float v) {
  // The shortest form of a float takes far fewer than 32 characters, so the result code is not
  // checked.
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

std::string description(int type, int lvl) {
  const Row* r = row(type);
  if (!r) return {};
  const std::string L = std::to_string(lvl);
  const int top = cap(type);
  // Health has no cap piece and uses its own 10 instead of the row's step, so the two must change
  // together. Level 3 reads "30 > 40 Health".
  if (type == kHealth)
    return std::to_string(10 * lvl) + " > <color=#65FF00>" + std::to_string(10 * lvl + 10) + "</color> Health";
  if (type == kRegeneration) {
    // Level 0 has no regeneration yet and shows "0" where the formula would give 5.5, so the line
    // reads 0 > 5; level 1 reads 5 > 4.5.
    if (lvl < top)
      return "Recover <color=#65FF00>1</color> Health every " +
             (lvl == 0 ? std::string("0") : shortest(regenInterval(lvl))) + " > <color=#65FF00>" +
             shortest(regenInterval(lvl + 1)) + "</color> Seconds \n(<color=#65FF00>" + L + capPiece(top);
    return "Recover <color=#65FF00>1</color> Health every <color=#65FF00>" + shortest(regenInterval(lvl)) +
           "</color> Seconds \n(<color=#65FF00>" + L + capPiece(top);
  }
  // Damage at level 2 reads "10% > 15% Damage", then 2 and the cap in brackets. At the cap only
  // the current value is left.
  if (lvl < top)
    return std::to_string(lvl * r->step) + "% > <color=#65FF00>" + std::to_string((lvl + 1) * r->step) + r->label + L +
           capPiece(top);
  return "<color=#65FF00>" + std::to_string(lvl * r->step) + r->label + L + capPiece(top);
}

} // namespace perks
