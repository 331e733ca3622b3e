/*
 * Turns each event into one JSON line, held in memory and, when a path is set, appended to a
 * rotating file; reading back keeps only lines that parse as objects.
 */
#include "platform/services/AnalyticsLog.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/FileRotation.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace dr {

void AnalyticsLog::record(const std::string& service, const std::string& event, const Fields& fields) {
  if (!enabled_) return;
  nlohmann::ordered_json line;
  line["service"] = service;
  line["event"] = event;
  // Visiting the variant keeps each value's JSON type: the number 3 stays 3, the text "3" stays
  // quoted.
  for (auto& [key, value] : fields) std::visit([&, &k = key](const auto& v) { line[k] = v; }, value.get());
  std::string text = line.dump();
  lines_.push_back(text);
  if (!path_) return;
  // Runs before the file is opened for appending; the extra 1 counts the newline.
  rotateIfFull(*path_, text.size() + 1, fileLimit_, kFileCopies);
  std::ofstream out(*path_, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
  if (!out) log::debug("Analytics line not written to {}", path_->string());
}

std::vector<std::string> AnalyticsLog::readFile(const std::filesystem::path& path) {
  std::vector<std::string> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a malformed line yields a discarded value and is skipped.
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.is_object()) out.push_back(std::move(line));
  }
  return out;
}

} // namespace dr
