#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1; // frames to run; -1 = until the window closes
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string scene;   // scene to open instead of the first one
  std::string dataDir; // data folder override
  bool mobile = false;
  bool fullscreen = false;
  bool windowed = false;
  std::string screenshot; // save the last frame to this PNG
  int width = 1280;
  int height = 720;
  bool printProfile = false;
  std::string logLevel = "warn";
};

// Parses argv. Returns an exit code when the program should stop at once (--help, --version,
// bad arguments), otherwise nullopt.
std::optional<int> parse(int argc, char** argv, Options& out);

} // namespace app
