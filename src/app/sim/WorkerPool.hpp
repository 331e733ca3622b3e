#pragma once
// The worker pool: each run is played by a process of its own (this program re-run with
// --run-index), at most `jobs` at once. The game keeps one profile and one run manager per world
// and process, and a process of its own keeps a crash to its run. Each worker writes its record as
// one JSON line on a pipe; one that crashes or exits badly is reported and the others go on.
#include "app/sim/RunRecord.hpp"

#include <functional>
#include <string>
#include <vector>

namespace app::sim {

struct PoolProgress {
  int done = 0, total = 0, failed = 0;
};

// Plays `specs` with the worker arguments `args` (the study's command line after "simulate";
// --run-index I is appended for each run). Returns the records in the order of `specs`.
std::vector<RunRecord> runWorkers(const std::vector<std::string>& args, const std::vector<RunSpec>& specs, int jobs,
                                  const std::function<void(const PoolProgress&)>& onProgress);

} // namespace app::sim
