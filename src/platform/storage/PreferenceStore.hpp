#pragma once
// Named integers and floats that outlive the process. Reads take a default; writes stay in
// memory until flush(), which replaces the store's file atomically. A missing or unreadable file
// starts the store empty (with one warning when the file was there but unreadable).
#include "platform/storage/DataFolder.hpp"

#include <map>
#include <optional>
#include <string>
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

private:
  using Value = std::variant<int, float>;
  const DataFolder* folder_ = nullptr;
  std::map<std::string, Value> values_;
};

} // namespace dr
