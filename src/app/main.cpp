// The game's entry point: reads the command line, sets up logging and the data folder, builds
// the world with every scene and runs it headless or in a window; `deadrise simulate ...` is the
// balance simulator, with a command line of its own.
#include "app/Options.hpp"
#include "app/Run.hpp"
#include "app/sim/Simulate.hpp"

#include "platform/core/Log.hpp"

#include <string_view>

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "simulate") return app::sim::simulate(argc, argv);
  app::Options options;
  if (auto code = app::parse(argc, argv, options)) return *code;
  dr::log::setup(spdlog::level::from_str(options.logLevel));
  return app::run(options);
}
