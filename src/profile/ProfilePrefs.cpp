/*
 * Copies a profile record to and from the preference store, one key per field. Write and Read
 * share one walk, visitKeys, which builds the keys, so both directions agree on names and order.
 * For each field, put or get then picks the store call by the field's type.
 */
#include "profile/ProfilePrefs.hpp"

#include "platform/storage/PreferenceStore.hpp"

#include <cctype>
#include <type_traits>

namespace {

template <class T> void put(dr::PreferenceStore& s, const std::string& key, const T& v) {
  if constexpr (std::is_same_v<T, bool>)
    s.setInt(key, v ? 1 : 0);
  else if constexpr (std::is_same_v<T, float>)
    s.setFloat(key, v);
  else
    s.setInt(key, v);
}

template <class T> void get(const dr::PreferenceStore& s, const std::string& key, T& v) {
  if constexpr (std::is_same_v<T, bool>)
    v = ProfilePrefs::GetBool(s, key, v);
  else if constexpr (std::is_same_v<T, float>)
    v = s.getFloat(key, v);
  else
    v = s.getInt(key, v);
}

// A gun field's key after "w" + index: the field's name in lower case ("fireRate" is "firerate").
std::string lowerCase(const char* name) {
  std::string key(name);
  // The cast keeps a negative char out of tolower, where it would be undefined behaviour.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Visits the record in key order with f(key, field&); Self is SaveData or const SaveData.
template <class Self, class F> void visitKeys(Self& r, F&& f) {
  SaveData::visitHead(r, [&](const char* name, auto& v) { f(std::string(name), v); });
  // Only entries the record already holds are visited, so Read fills nothing into an empty weapons
  // or powers; size both first. Gun 2's fireRate gets the key "w2firerate".
  for (size_t i = 0; i < r.weapons.size(); ++i) {
    const std::string w = "w" + std::to_string(i);
    Weapon::visit(r.weapons[i], [&](const char* name, auto& v) { f(w + lowerCase(name), v); });
  }
  for (size_t i = 0; i < r.powers.size(); ++i) f("power" + std::to_string(i), r.powers[i]);
  SaveData::visitChallenges(r, [&](const char* name, auto& v) { f(std::string(name), v); });
}

} // namespace

void ProfilePrefs::Write(const SaveData& record, dr::PreferenceStore& store) {
  visitKeys(record, [&](const std::string& key, const auto& v) { put(store, key, v); });
}

void ProfilePrefs::Read(SaveData& record, const dr::PreferenceStore& store) {
  visitKeys(record, [&](const std::string& key, auto& v) { get(store, key, v); });
}

bool ProfilePrefs::GetBool(const dr::PreferenceStore& store, const std::string& key, bool fallback) {
  // A stored 2 reads as false, even with a fallback of true.
  return store.getInt(key, fallback ? 1 : 0) == 1;
}
