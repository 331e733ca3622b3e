#pragma once
// The runs of a study in their fixed order (map, then gun, then skin, then the run's number), each
// with a seed derived from the study's seed and that identity alone: the same figures whatever
// --jobs, --shard or the other maps and guns of the study.
#include "app/sim/Study.hpp"

#include <cstdint>
#include <vector>

namespace app::sim {

struct RunSpec {
  int index = 0; // place in the study's order, 0-based
  int map = 1, gun = 1, skin = 1;
  int number = 0; // the run's number within its map x gun x skin
  uint64_t seed = 0;
};

// Every run of the study, in order.
std::vector<RunSpec> planRuns(const Study& study);
// Whether run `index` belongs to shard K of N: the shards deal the runs out in turn (index mod N),
// so each slice holds a like share of every map and gun and takes about as long.
bool inShard(int index, int k, int n);
// A run's seed: splitmix64 steps over the study seed and the run's identity.
uint64_t runSeed(uint64_t studySeed, int map, int gun, int skin, int number);

} // namespace app::sim
