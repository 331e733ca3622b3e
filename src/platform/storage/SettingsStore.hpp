#pragma once
// SettingsStore: the Settings in "settings.json" of the data folder, apart from the profile.
//
// The file is one JSON object: the fields of Settings by name, then "bindings" (an object of
// arrays of key names). Reading is lenient field by field: a field absent keeps its default, a
// field of the wrong type takes its default, a number out of its range is clamped (a number with
// a fraction is rounded first), each kind of fault with one warning that names the fields.
// Fields this build does not know are kept and written back as they were, so that a newer
// build's choices survive a run of an older one.
//
// A file that cannot be read at all (not JSON, not an object, not a regular file) leaves the
// defaults in use; the next save first sets it aside as "settings.json.corrupt-<n>"
// (DataFolder::setAside), and refuses to write over it while that cannot be done, so that
// starting the app alone changes nothing on disk. save() writes the file atomically
// (DataFolder::writeText), so a failed save leaves the old file whole.
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Settings.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dr {

class SettingsStore {
public:
  static constexpr const char* kFileName = "settings.json";

  // Defaults, with no file behind them (tests, or no data folder): save() writes nothing.
  SettingsStore() = default;
  // Loads the settings from the data folder.
  explicit SettingsStore(const DataFolder& folder);

  Settings& values() { return values_; }
  const Settings& values() const { return values_; }
  // The values differ from what the file holds (or would hold, for a store without one).
  bool changed() const { return !(values_ == stored_); }

  // Writes the values (clamped first) when they changed since the last load or save; false only
  // when a write was due and failed, which is logged and leaves the old file in place.
  bool save();

  // What the file would hold for these values and extra fields.
  static std::string toText(const Settings& values, std::string_view extras = "{}");
  // The outcome of reading a file's text.
  struct Read {
    bool ok = false;                     // the text was a JSON object
    std::string error;                   // why not, when not ok
    Settings values;                     // defaults where the text had nothing usable
    std::vector<std::string> clamped;    // fields brought into range
    std::vector<std::string> wrongTypes; // fields of the wrong type, at their defaults
    std::string extras = "{}";           // unknown fields, as a JSON object's text
  };
  static Read fromText(std::string_view text);

private:
  const DataFolder* folder_ = nullptr;
  Settings values_;
  Settings stored_;                 // what the file holds
  std::string extras_ = "{}";       // fields of the file this build does not know
  bool damagedFileInPlace_ = false; // the file read was unusable and is not set aside yet
};

} // namespace dr
