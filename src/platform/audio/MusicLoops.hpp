#pragma once
// The two music loops, synthesised: interleaved stereo at dsp::rate, a whole number of bars
// that loop without a seam (note and reverb tails wrap round onto the start).
#include <vector>

namespace dr::music {

std::vector<float> menuLoop();     // calm: 8 bars at 90 beats per minute
std::vector<float> gameplayLoop(); // driving: 8 bars at 120 beats per minute

} // namespace dr::music
