#pragma once
// The crash reports ("crash-*.txt") that earlier runs left in the data folder, for telling the
// player where they are once: the names already told are kept in "crash-reports-told", one a line.
#include <string>
#include <vector>

namespace dr {

class DataFolder;

class CrashReports {
public:
  static constexpr const char* kToldFile = "crash-reports-told";

  // The reports not told of yet (file names, oldest first), now marked as told.
  static std::vector<std::string> takeUntold(const DataFolder& folder);
};

} // namespace dr
