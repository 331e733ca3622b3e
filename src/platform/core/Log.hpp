#pragma once
// Logging through spdlog. Errors flush at once so that a crash never hides the last message.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace dr::log {

template <class... A> void info(spdlog::format_string_t<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <class... A> void warn(spdlog::format_string_t<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
template <class... A> void error(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::error(f, std::forward<A>(a)...);
  spdlog::default_logger()->flush();
}
template <class... A> void debug(spdlog::format_string_t<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }

// Sends log lines to stderr (so stdout stays clean for machine-readable output) at the given level.
void setup(spdlog::level::level_enum level);

// The log file: when it grows past kFileLimit bytes it becomes "<stem>.1<ext>" (the older ones
// move up one number) and a new file starts; kFileCopies of those are kept. So the data folder
// holds deadrise.log, deadrise.1.log, deadrise.2.log and deadrise.3.log at most.
constexpr size_t kFileLimit = 1024 * 1024; // bytes
constexpr size_t kFileCopies = 3;
// Sends log lines to `path` too, at info and above (or below that when setup() asked for more);
// stderr keeps setup()'s level. False, with the reason in *error, when the file cannot be opened.
// `limit` is the size in bytes at which it rotates.
bool addFile(const std::filesystem::path& path, std::string* error = nullptr, size_t limit = kFileLimit);

} // namespace dr::log
