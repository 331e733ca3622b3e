#pragma once
// `deadrise simulate`: the balance simulator's entry point. Plays a study's runs in worker
// processes (or one run here with --run-index, which is what a worker is), or merges the files of
// a study's shards; then prints the tables and writes --json, --csv and --chart.
namespace app::sim {

// argv[1] is "simulate". Returns the exit code: 0, 1 when a run failed or a file could not be
// written (the tables are still printed), 2 for bad input.
int simulate(int argc, char** argv);

} // namespace app::sim
