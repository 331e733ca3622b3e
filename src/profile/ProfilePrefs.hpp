#pragma once
// The desktop build's profile storage: one preference key per stored field, named like the
// field, except the guns ("w" + index + "unlocked" / "upgrade" / "damage" / "firerate" / "range"
// / "price") and the powers ("power" + index). Keys are written and read in this order: the
// fields from "isMusic" to "skin11Unlocked", the guns 0..5, the powers 0..24, then the challenge
// fields. Integers are stored as integers, reals as floats, booleans as 1 and 0.
#include "profile/SaveData.hpp"

#include <string>

namespace dr {
class PreferenceStore;
}

class ProfilePrefs {
public:
  // Writes every key of the record (the caller flushes the store).
  static void Write(const SaveData& record, dr::PreferenceStore& store);
  // Reads every key into the record, each with the record's value as the default, so a missing
  // key (or one of the other numeric kind) leaves its field as it was.
  static void Read(SaveData& record, const dr::PreferenceStore& store);
  // A boolean key: true exactly when the stored integer is 1 (the default counts as 1 or 0).
  static bool GetBool(const dr::PreferenceStore& store, const std::string& key, bool fallback);
};
