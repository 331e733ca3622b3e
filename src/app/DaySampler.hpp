#pragma once
// DaySampler: what a long run costs, a day at a time (--sample-days). Each frame it keeps the
// day's highest counts of live enemies and of scene objects; when a level's day changes, and
// once more after the last frame, it prints the day that ended as one JSON line with the process's
// memory then (VmRSS and its peak VmHWM from /proc/self/status, in kB; -1 where unreadable):
//   {"sample": "day", "day": 4, "frame": 9120, "seconds": 151.9, "maxEnemies": 37,
//    "maxObjects": 812, "vmRSSkB": 41200, "vmHWMkB": 41812, "complete": true}
// Scenes without a run manager print nothing.
#include <cstdint>

namespace dr {
class World;
}

namespace app {

class DaySampler {
public:
  void afterStep(dr::World& world);
  // The day under way at the end, with "complete": false.
  void finish(dr::World& world);

private:
  void print(dr::World& world, bool complete);

  int32_t day_ = 0; // the day being sampled; 0 before a level's first frame
  long long maxEnemies_ = 0;
  long long maxObjects_ = 0;
};

} // namespace app
