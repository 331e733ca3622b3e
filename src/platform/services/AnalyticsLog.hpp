#pragma once
// Where the local outside services write what they were told: one JSON object per line, e.g.
//   {"service":"game","event":"level_start","level":1,"attempt":1,"missionType":"3"}
// appended to "analytics.log" in the data folder (kept in memory only when there is no folder).
// Writing never fails loudly: a line that cannot be written is dropped with a debug message.
//
// The file rotates as the game's log does: past kFileLimit bytes it becomes "analytics.1.log" and
// the older copies move up, kFileCopies of them kept. While recording is off (the player's
// setting), nothing is recorded at all, in the file or in memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dr {

class AnalyticsLog {
public:
  static constexpr const char* kFileName = "analytics.log";
  static constexpr size_t kFileLimit = 1024 * 1024; // bytes, as the game's log
  static constexpr size_t kFileCopies = 3;

  // One value of an event: a text, a whole number, a real or a flag.
  class Value {
  public:
    Value(const char* text) : v_(std::string(text)) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(int number) : v_(int64_t{number}) {}
    Value(int64_t number) : v_(number) {}
    Value(double number) : v_(number) {}
    Value(bool flag) : v_(flag) {}
    const std::variant<std::string, int64_t, double, bool>& get() const { return v_; }

  private:
    std::variant<std::string, int64_t, double, bool> v_;
  };
  // An event's values, in the order they are written.
  using Fields = std::vector<std::pair<std::string, Value>>;

  AnalyticsLog() = default;
  explicit AnalyticsLog(std::filesystem::path folder, size_t fileLimit = kFileLimit)
      : path_(std::move(folder) / kFileName), fileLimit_(fileLimit) {}

  // Recording on (the default) or off.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Appends {"service": service, "event": event, ...fields}.
  void record(const std::string& service, const std::string& event, const Fields& fields = {});

  // Every line recorded by this log since it was made, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  const std::optional<std::filesystem::path>& path() const { return path_; }

  // The lines of a log file that are JSON objects, in order.
  static std::vector<std::string> readFile(const std::filesystem::path& path);

private:
  std::optional<std::filesystem::path> path_;
  std::vector<std::string> lines_;
  size_t fileLimit_ = kFileLimit;
  bool enabled_ = true;
};

} // namespace dr
