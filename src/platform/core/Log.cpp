#include "platform/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace dr::log {

void setup(spdlog::level::level_enum level) {
  auto logger = spdlog::get("deadrise");
  if (!logger) logger = spdlog::stderr_color_mt("deadrise");
  logger->set_level(level);
  logger->flush_on(spdlog::level::err);
  spdlog::set_default_logger(logger);
}

} // namespace dr::log
