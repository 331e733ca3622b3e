#pragma once
// Where this run of the app keeps its data, set by the app before the first scene loads: the
// data folder (or none, for tests that stay in memory), the preference store and the settings
// inside it, and
// whether this is the phone build, which keeps the profile in a file instead of the store.
// Opening the folder removes what writes cut short by an earlier crash left behind.
#include "platform/core/WorldSystem.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PreferenceStore.hpp"
#include "platform/storage/SettingsStore.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace dr {

class AppStorage : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Storage;
  // Memory only: no data folder, an empty preference store that is never written to disk.
  AppStorage() = default;
  // The app's data folder (the default one when `folder` is empty), reached through `ops`
  // (the system's calls when null).
  AppStorage(bool mobile, std::optional<std::filesystem::path> folder, std::shared_ptr<FileOps> ops = nullptr);

  bool mobile = false; // phone build: the profile lives in "SaveData.dat"

  // The data folder, or null when the app runs in memory only.
  const DataFolder* folder() const { return folder_.get(); }
  PreferenceStore& preferences() { return *preferences_; }
  SettingsStore& settings() { return *settings_; }

private:
  std::unique_ptr<DataFolder> folder_;
  std::unique_ptr<PreferenceStore> preferences_ = std::make_unique<PreferenceStore>();
  std::unique_ptr<SettingsStore> settings_ = std::make_unique<SettingsStore>();
};

} // namespace dr
