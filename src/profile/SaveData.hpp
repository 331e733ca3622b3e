#pragma once
// The stored profile as one plain record, in the order its fields are written (the rows of
// ProfileFields.hpp). The phone build keeps it as the JSON text of "SaveData.dat", through the
// storage layer's record serializer; the desktop build writes the same fields as keys of the
// preference store (ProfilePrefs).
//
// Reading is strict: text that is not a JSON object, an object with none of the record's keys,
// or a field of the wrong type rejects the whole record so that nothing half-read reaches the
// profile. Integer fields take any JSON number with a whole value within 32 bits (1, 1.0 and
// 1e2 all read), real fields any JSON number.
#include "profile/FieldRange.hpp"
#include "profile/ProfileFields.hpp"
#include "profile/Weapon.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct SaveData {
  static constexpr int kWeaponCount = 6;
  static constexpr int kPowerCount = 25;
  static constexpr FieldRange kPowerLevels = valid::atLeast(0); // each entry of `powers`

  // clang-format off
#define DEADRISE_DECLARE(type, name, initial, recordInitial, validValues) type name = recordInitial;
  DEADRISE_PROFILE_HEAD(DEADRISE_DECLARE)
  std::vector<Weapon> weapons; // empty when absent from the text
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_DECLARE)
  std::vector<int32_t> powers; // empty when absent from the text
#undef DEADRISE_DECLARE
  // clang-format on

  // The record as JSON text: one object, keys in declaration order.
  std::string ToJson() const;
  // Overwrites the fields present in `a_Json`; absent fields keep their values. Returns false,
  // leaving the record untouched (and the reason in *error), when the text is not a JSON object,
  // holds none of the record's keys, or a field has the wrong type.
  bool LoadFromJson(const std::string& a_Json, std::string* error = nullptr);

  // Brings a freshly read record back to values every later use can rely on, taking from
  // `current` (the profile as it was before the load) what cannot be trusted:
  //  - `weapons` or `powers` missing or short: the current arrays; longer ones are cut to 6 / 25;
  //  - a field, gun field or power level outside its valid values (ProfileFields.hpp,
  //    Weapon.hpp, kPowerLevels), a real that is not finite included: the current value;
  //  - a perk level past its cap (PerkCaps.hpp): the cap, the levels above it added to
  //    `skillPoints`;
  //  - a power level past its cap (PowerCaps.hpp): the cap.
  void Mend(const SaveData& current);

  // Visit the stored fields as f(name, field), Self being SaveData or const SaveData: the scalar
  // fields from `isMusic` to `skin11Unlocked`; the 45 challenge fields; and the whole record in
  // stored order (the record serializer's visit).
  template <class Self, class F> static void visitHead(Self& d, F&& f);
  template <class Self, class F> static void visitChallenges(Self& d, F&& f);
  template <class Self, class F> static void visit(Self& d, F&& f) {
    visitHead(d, f);
    f("weapons", d.weapons);
    visitChallenges(d, f);
    f("powers", d.powers);
  }

  bool operator==(const SaveData&) const = default;
};

#define DEADRISE_VISIT(type, name, initial, recordInitial, validValues) f(#name, d.name);
template <class Self, class F> void SaveData::visitHead(Self& d, F&& f) { DEADRISE_PROFILE_HEAD(DEADRISE_VISIT) }
template <class Self, class F> void SaveData::visitChallenges(Self& d, F&& f) {
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_VISIT)
}
#undef DEADRISE_VISIT
