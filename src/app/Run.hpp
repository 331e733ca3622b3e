#pragma once
#include "app/Options.hpp"

namespace app {

// Runs the game as the options say; returns the process exit code.
int run(const Options& options);
// Loads the profile from the build's store and prints it as the save record's JSON.
int printProfile(const Options& options);
// Runs headless: fixed 1/60 s frames, then one JSON line on stdout.
int runHeadless(const Options& options);
// Runs in a window (SDL2 + OpenGL 3.3) until it closes, or for --frames frames.
int runWindowed(const Options& options);

} // namespace app
