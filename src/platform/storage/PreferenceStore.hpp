#pragma once
// Named integers and floats that outlive the process. Reads take a default; writes stay in
// memory until flush(), which replaces the store's file atomically.
//
// The file is {"values": {"<key>": {"i": <int>} or {"f": <real>}, ...}, "version": 1}, so each
// value keeps its kind. A missing file starts the store empty. So does an unreadable one (not a
// regular file, too large) or a damaged one (not JSON, not of that shape, an integer beyond 32
// bits, a real beyond the float range), after one warning; the next flush first sets it aside in the data folder
// (DataFolder::setAside) so that what it held can still be recovered, and refuses to write over it while that cannot be
// done.
#include "platform/storage/DataFolder.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dr {

class PreferenceStore {
public:
  static constexpr const char* kFileName = "preferences.json";

  // A store with no file behind it (tests, or no data folder).
  PreferenceStore() = default;
  // Loads the store from the data folder.
  explicit PreferenceStore(const DataFolder& folder);

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  void setInt(const std::string& key, int value) { values_[key] = value; }
  void setFloat(const std::string& key, float value) { values_[key] = value; }
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteKey(const std::string& key) { values_.erase(key); }
  void deleteAll() { values_.clear(); }
  size_t size() const { return values_.size(); }
  std::vector<std::string> keys() const;

  // Writes every value to the file; false (logged) when it cannot.
  bool flush();

  // The file's text for the values held, and the reverse: replaces the values with those of
  // `text`, or empties the store and returns false (with the reason in *error) when it is damaged.
  std::string toText() const;
  bool fromText(std::string_view text, std::string* error = nullptr);

private:
  using Value = std::variant<int, float>;

  const DataFolder* folder_ = nullptr;
  std::map<std::string, Value> values_;
  bool damagedFileInPlace_ = false; // the file read was damaged and is not set aside yet
};

} // namespace dr
