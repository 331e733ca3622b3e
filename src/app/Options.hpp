#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1; // frames to run; -1 = until the window closes (60 when headless)
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string scene;   // scene to open instead of the first one
  std::string dataDir; // data folder override
  bool mobile = false;
  bool fullscreen = false;
  bool windowed = false;
  std::string screenshot; // save the last frame to this PNG
  int width = 1280;       // the window's size, or a headless run's virtual screen
  int height = 720;
  bool printProfile = false;
  std::string logLevel = "warn";
  std::string input;         // replay this input script
  std::string record;        // write the session's input to this script
  bool listUi = false;       // after the last frame, print the pressable UI elements
  int hashEvery = 0;         // print the state hash every this many frames; 0 = only in the report
  int screenshotEvery = 0;   // windowed: a numbered PNG every this many frames into screenshotDir
  std::string screenshotDir; //
  bool autopilot = false;    // steer by the autopilot through the pointer
  std::string crashTest;     // hidden, for the crash handler's tests: segv, abort, fpe or nested

  // Soak runs.
  bool testingInvulnerable = false; // headless autopilot runs only: hits never take the last hit point
  bool sampleDays = false;          // print memory and counts as each day ends

  // Fixed 1/60 s frames: screenshots and recorded or replayed sessions, so that the same seed and
  // input give the same run.
  bool fixedSteps() const {
    return !screenshot.empty() || !input.empty() || !record.empty() || screenshotEvery > 0 || autopilot;
  }
};

// Parses argv. Returns an exit code when the program should stop at once (--help, --version,
// bad arguments), otherwise nullopt.
std::optional<int> parse(int argc, char** argv, Options& out);

} // namespace app
