/*
 * Lists a study's runs, seeds each from its identity and deals them out to shards.
 */
#include "app/sim/RunPlan.hpp"

namespace app::sim {
namespace {

uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

} // namespace

uint64_t runSeed(uint64_t studySeed, int map, int gun, int skin, int number) {
  uint64_t h = mix(studySeed);
  // Mixing after each part makes the order count, so map 1 with gun 2 and map 2 with gun 1 are
  // hashed differently.
  for (const int part : {map, gun, skin, number}) h = mix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(part)));
  return h;
}

std::vector<RunSpec> planRuns(const Study& s) {
  std::vector<RunSpec> out;
  for (const int map : s.maps)
    for (const int gun : s.guns)
      for (const int skin : s.skins)
        for (int n = 0; n < s.runs; ++n)
          out.push_back({static_cast<int>(out.size()), map, gun, skin, n, runSeed(s.seed, map, gun, skin, n)});
  return out;
}

// K counts from 1: shard 2 of 4 takes runs 1, 5, 9.
bool inShard(int index, int k, int n) { return index % n == k - 1; }

} // namespace app::sim
