#include "profile/SaveData.hpp"

#include "platform/storage/JsonRecord.hpp"
#include "profile/PerkCaps.hpp"
#include "profile/PowerCaps.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

template <class T> void mendField(T& v, const T& current, const FieldRange& range) {
  if (!range.holds(v)) v = current;
}

} // namespace

std::string SaveData::ToJson() const {
  dr::JsonRecordWriter out;
  visit(*this, [&](std::string_view name, const auto& v) { out.field(name, v); });
  return out.text();
}

bool SaveData::LoadFromJson(const std::string& a_Json, std::string* error) {
  dr::JsonRecordReader in(a_Json);
  SaveData next = *this;
  visit(next, [&](std::string_view name, auto& v) { in.field(name, v); });
  std::string why = in.error();
  if (in.ok() && in.found() == 0) why = "none of the profile's fields";
  if (!why.empty()) {
    if (error) *error = std::move(why);
    return false;
  }
  *this = std::move(next);
  return true;
}

void SaveData::Mend(const SaveData& current) {
  if (weapons.size() < kWeaponCount)
    weapons = current.weapons;
  else
    weapons.resize(kWeaponCount);
  if (powers.size() < kPowerCount)
    powers = current.powers;
  else
    powers.resize(kPowerCount);

#define DEADRISE_MEND(type, name, initial, recordInitial, validValues) mendField(name, current.name, validValues);
  DEADRISE_PROFILE_HEAD(DEADRISE_MEND)
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_MEND)
#undef DEADRISE_MEND

  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon& w = weapons[i];
    const Weapon fallback = i < current.weapons.size() ? current.weapons[i] : Weapon{};
#define DEADRISE_MEND(type, name, initial, validValues) mendField(w.name, fallback.name, validValues);
    DEADRISE_WEAPON_FIELDS(DEADRISE_MEND)
#undef DEADRISE_MEND
  }
  for (size_t i = 0; i < powers.size(); ++i) {
    mendField(powers[i], i < current.powers.size() ? current.powers[i] : 0, kPowerLevels);
    // Past its cap a power's value runs off its scale (a block every 0 seconds): it stops at the cap.
    powers[i] = std::min(powers[i], powerCaps::capOf(static_cast<int>(i) + 1));
  }

  // A perk past its cap keeps the cap and gives the levels above it back as skill points, as a
  // respec would, so that no earned point is lost.
  int64_t refund = 0;
  for (int type = 1; type <= perkCaps::kCount; ++type) {
    int32_t& level = *perkCaps::levelOf(*this, type);
    const int32_t cap = perkCaps::capOf(type);
    if (level <= cap) continue;
    refund += static_cast<int64_t>(level) - cap;
    level = cap;
  }
  const int64_t points = static_cast<int64_t>(skillPoints) + refund;
  skillPoints = static_cast<int32_t>(std::min<int64_t>(points, std::numeric_limits<int32_t>::max()));

  // What is worn and carried must be owned: a record that says otherwise (edited or damaged)
  // falls back to the first skin and the pistols rather than handing out a bought effect free.
  static constexpr bool SaveData::*kSkins[] = {
      &SaveData::skin1Unlocked, &SaveData::skin2Unlocked,  &SaveData::skin3Unlocked, &SaveData::skin4Unlocked,
      &SaveData::skin5Unlocked, &SaveData::skin6Unlocked,  &SaveData::skin7Unlocked, &SaveData::skin8Unlocked,
      &SaveData::skin9Unlocked, &SaveData::skin10Unlocked, &SaveData::skin11Unlocked};
  if (curSkin >= 1 && curSkin <= 11 && !(this->*kSkins[curSkin - 1]) && skin1Unlocked) curSkin = 1;
  if (curGun >= 1 && static_cast<size_t>(curGun) <= weapons.size() &&
      !weapons[static_cast<size_t>(curGun - 1)].unlocked && !weapons.empty() && weapons[0].unlocked)
    curGun = 1;
}
