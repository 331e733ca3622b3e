/*
 * Finds the crash reports that the told list does not name yet, and rewrites the list so that the
 * next call leaves them out.
 */
#include "platform/storage/CrashReports.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

#include <algorithm>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace dr {
namespace {

// Prefix and suffix take 6 + 4 characters, so "crash-.txt" with exactly 10 is refused and
// "crash-1.txt" passes.
bool isReportName(const std::string& n) {
  return n.size() > 10 && n.compare(0, 6, "crash-") == 0 && n.compare(n.size() - 4, 4, ".txt") == 0;
}

} // namespace

std::vector<std::string> CrashReports::takeUntold(const DataFolder& folder) {
  std::set<std::string> told;
  if (auto text = folder.readText(kToldFile)) {
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) told.insert(line);
  }
  std::vector<std::string> present, untold;
  std::error_code ec;
  for (fs::directory_iterator it(folder.path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isReportName(name)) continue;
    present.push_back(name);
    if (!told.count(name)) untold.push_back(name);
  }
  // With nothing new the list is not rewritten, so names of deleted reports stay in it until a new
  // report turns up.
  if (untold.empty()) return untold;
  // The names sort by their date. Reports the player has deleted are forgotten too.
  std::sort(untold.begin(), untold.end());
  std::sort(present.begin(), present.end());
  std::string text;
  for (const std::string& name : present) text += name + "\n";
  std::string error;
  // The names are returned even when this write fails, so they may be told again at the next call.
  if (!folder.writeText(kToldFile, text, &error)) log::debug("cannot note the crash reports as told: {}", error);
  return untold;
}

} // namespace dr
