#include "platform/core/Log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace dr::log {

void setup(spdlog::level::level_enum level) {
  auto logger = spdlog::get("deadrise");
  if (!logger) logger = spdlog::stderr_color_mt("deadrise");
  // The first sink is stderr's; its level is the one asked for.
  logger->sinks().front()->set_level(level);
  logger->set_level(level);
  // Warnings and errors reach the file at once, so a crash right after them keeps them.
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

bool addFile(const std::filesystem::path& path, std::string* error, size_t limit) {
  auto logger = spdlog::default_logger();
  std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> sink;
  try {
    sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), limit, kFileCopies);
  } catch (const spdlog::spdlog_ex& e) {
    if (error) *error = e.what();
    return false;
  }
  const auto level = std::min(logger->level(), spdlog::level::info);
  sink->set_level(level);
  logger->sinks().push_back(sink);
  logger->set_level(level);
  return true;
}

} // namespace dr::log
