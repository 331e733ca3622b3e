/*
 * Opens the data folder, clears leftovers, then builds both stores on it, so the cleanup is over
 * before either store is made.
 */
#include "platform/storage/AppStorage.hpp"

namespace dr {

AppStorage::AppStorage(bool mobile_, std::optional<std::filesystem::path> folder, std::shared_ptr<FileOps> ops)
    : mobile(mobile_), folder_(std::make_unique<DataFolder>(std::move(folder), std::move(ops))) {
  folder_->removeStaleTemporaries();
  preferences_ = std::make_unique<PreferenceStore>(*folder_);
  settings_ = std::make_unique<SettingsStore>(*folder_);
}

} // namespace dr
