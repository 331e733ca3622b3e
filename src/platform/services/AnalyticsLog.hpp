#pragma once
// Where the local outside services write what they were told: one JSON object per line, e.g.
//   {"service":"game","event":"level_start","level":1,"attempt":1,"missionType":"3"}
// appended to "analytics.log" in the data folder (kept in memory only when there is no folder).
// Writing never fails loudly: a line that cannot be written is dropped with a debug message.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace dr {

class AnalyticsLog {
public:
  static constexpr const char* kFileName = "analytics.log";

  AnalyticsLog() = default;
  explicit AnalyticsLog(std::filesystem::path folder) : path_(std::move(folder) / kFileName) {}

  // Appends {"service": service, "event": event, ...fields}.
  void record(const std::string& service, const std::string& event,
              const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

  // Every line recorded by this log since it was made, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  const std::optional<std::filesystem::path>& path() const { return path_; }

  // Parses a log file; lines that are not JSON objects are skipped.
  static std::vector<nlohmann::ordered_json> readFile(const std::filesystem::path& path);

private:
  std::optional<std::filesystem::path> path_;
  std::vector<std::string> lines_;
};

} // namespace dr
