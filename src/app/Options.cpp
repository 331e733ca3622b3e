#include "app/Options.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::optional<int> parse(int argc, char** argv, Options& o) {
  CLI::App cli{"Deadrise: a top-down survival shooter", "deadrise"};
  cli.set_version_flag("--version", std::string("deadrise ") + DEADRISE_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or sound (tests, bots, benchmarks)");
  cli.add_option("--frames", o.frames, "Run this many frames, then exit (at 1/60 s each when headless)")
      ->check(CLI::NonNegativeNumber);
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)");
  cli.add_option("--scene", o.scene, "Open this scene instead of the title");
  cli.add_option("--data-dir", o.dataDir, "Folder for the profile and settings");
  cli.add_flag("--mobile", o.mobile, "Phone mode: touch joystick, profile in SaveData.dat");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--windowed", o.windowed, "Start in a window");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame to this PNG file (with --frames)");
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--print-profile", o.printProfile, "Print the stored profile as JSON and exit");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  o.seedGiven = seed->count() > 0;
  return std::nullopt;
}

} // namespace app
