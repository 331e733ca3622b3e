// The game's entry point: reads the command line, sets up logging and the data folder, builds
// the world with every scene and runs it headless or in a window.
#include "app/Options.hpp"
#include "app/Run.hpp"

#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::parse(argc, argv, options)) return *code;
  dr::log::setup(spdlog::level::from_str(options.logLevel));
  return app::run(options);
}
