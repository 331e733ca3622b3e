#pragma once
// Logging through spdlog. Errors flush at once so that a crash never hides the last message.
#include <spdlog/spdlog.h>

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

} // namespace dr::log
