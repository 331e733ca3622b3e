#pragma once
// A balance study: which runs to play (maps x guns x skins x runs), from which profile, by which
// policies, for how long, and where the results go. Read from `deadrise simulate`'s command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app::sim {

struct Study {
  int runs = 20;                           // runs per map x gun x skin, >= 1
  std::vector<int> maps{1, 2, 3};          // 1..3
  std::vector<int> guns{1, 2, 3, 4, 5, 6}; // 1..6
  std::vector<int> skins{1};               // 1..11
  std::string profile = "fresh";           // fresh, mid, maxed or a data folder / profile file
  std::string policy = "kite";             // kite, still, random
  std::string cards = "prefer";            // prefer, first, random
  double maxMinutes = 30;                  // game minutes per run, > 0
  int jobs = 0;                            // worker processes; 0 = the core count
  uint64_t seed = 1;                       // the study's seed; each run's is derived from it
  std::string json, csv, chart;            // output files ("" = none)
  int shardK = 1, shardN = 1;              // play only slice K of N (1 <= K <= N)
  std::vector<std::string> merge;          // merge these study files instead of playing
  std::optional<int> runIndex;             // play this one run here and print its record
};

// Parses `deadrise simulate ...` (argv[1] is "simulate"). Returns an exit code when the program
// should stop at once (--help: 0; a bad value: 2 with a message naming it), otherwise nullopt.
std::optional<int> parseStudy(int argc, char** argv, Study& out);

// The profile argument names a preset rather than a path.
bool isPresetProfile(const std::string& profile);

} // namespace app::sim
