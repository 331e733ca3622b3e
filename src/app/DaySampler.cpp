/*
 * Keeps one running record per day and prints it when the day turns. afterStep compares the
 * spawner's current day with the stored one, prints and clears the maxima on a change, and only
 * then folds in this frame's counts, so they belong to the new day. Day 0 means no day is under
 * way, and nothing is counted or printed then.
 */
#include "app/DaySampler.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/Report.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace app {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in kB; -1 when it cannot be read.
long long statusKB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The colon is part of the comparison, so a longer field name that starts the same way cannot
  // match. strtoll then skips the padding and stops at " kB". If the file did not open, the loop
  // ends at once.
  while (std::getline(status, line))
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::strtoll(line.c_str() + name.size() + 1, nullptr, 10);
  return -1;
}

int32_t currentDay() {
  GM* gm = GM::instance.get();
  Spawner* spawner = gm ? gm->spawner.get() : nullptr;
  return spawner ? spawner->curDay : 0;
}

} // namespace

void DaySampler::afterStep(dr::World& world) {
  const int32_t day = currentDay();
  if (day != day_) {
    // Runs before the maxima are cleared, since print reads them along with the old day_.
    if (day_ > 0) print(world, true);
    day_ = day;
    maxEnemies_ = maxObjects_ = 0;
  }
  if (day_ == 0) return;
  long long enemies = 0, objects = 0;
  for (const auto& o : world.objects()) {
    if (o->pendingRemoval()) continue;
    ++objects;
    if (const Enemy* e = o->getComponent<Enemy>(); e && e->isAlive) ++enemies;
  }
  maxEnemies_ = std::max(maxEnemies_, enemies);
  maxObjects_ = std::max(maxObjects_, objects);
}

void DaySampler::finish(dr::World& world) {
  if (day_ > 0) print(world, false);
}

void DaySampler::print(dr::World& world, bool complete) {
  dr::Report line;
  line.set("sample", std::string("day"));
  line.set("day", static_cast<long long>(day_));
  line.set("frame", static_cast<long long>(world.time().frameCount));
  line.set("seconds", world.time().time);
  line.set("maxEnemies", maxEnemies_);
  line.set("maxObjects", maxObjects_);
  line.set("vmRSSkB", statusKB("VmRSS"));
  line.set("vmHWMkB", statusKB("VmHWM"));
  line.set("complete", complete);
  std::cout << line.jsonLine() << std::endl;
}

} // namespace app
