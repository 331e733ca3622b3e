/*
 * Drives a study from the command line to its results. simulate() parses the options and takes one
 * of three paths: play one run in this process, merge study files, or hand this shard's runs to
 * the worker pool. The last two both end in publish(), which works the statistics out afresh from
 * the run records, so merged shards and a single study go through the same code.
 */
#include "app/sim/Simulate.hpp"

#include "app/sim/Chart.hpp"
#include "app/sim/PlayOne.hpp"
#include "app/sim/Progress.hpp"
#include "app/sim/StudyFile.hpp"
#include "app/sim/Tables.hpp"
#include "app/sim/WorkerPool.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>

namespace app::sim {
namespace {

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a write that fails only at the end, as on a full
  // disk, shows in the test below.
  out.close();
  if (out) return true;
  std::cerr << "deadrise simulate: cannot write " << path << "\n";
  return false;
}

// The tables on stdout and the files asked for; false when a file could not be written.
bool publish(const StudyData& data) {
  const StudyStats stats = summarise(data.runs);
  std::cout << tableText(data.study, stats) << std::flush;
  bool ok = true;
  // The write stands before "&& ok" so that an earlier failure does not skip a later file.
  if (!data.study.json.empty()) ok = writeText(data.study.json, studyJson(data, stats)) && ok;
  if (!data.study.csv.empty()) ok = writeText(data.study.csv, tableCsv(stats)) && ok;
  if (!data.study.chart.empty() && !drawChart(data.study, stats, data.study.chart)) {
    std::cerr << "deadrise simulate: cannot write the chart " << data.study.chart << "\n";
    ok = false;
  }
  return ok;
}

bool allPlayed(const std::vector<RunRecord>& runs) {
  return std::all_of(runs.begin(), runs.end(), [](const RunRecord& r) { return r.played(); });
}

// A worker: one run played here, its record as one JSON line on stdout.
int playHere(const Study& study) {
  const std::vector<RunSpec> plan = planRuns(study);
  // parseStudy has checked the index against the product of the same lists that planRuns loops
  // over, so it is within the plan.
  const RunSpec& spec = plan[static_cast<size_t>(*study.runIndex)];
  try {
    const RunRecord r = playOne(study, spec);
    std::cout << dr::writeJson(toJson(r)) << std::endl;
    return r.played() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "deadrise simulate: run " << spec.index << ": " << e.what() << "\n";
    return 1;
  }
}

int merge(const Study& options) {
  std::optional<StudyData> merged;
  for (const std::string& path : options.merge) {
    std::string error;
    std::optional<StudyData> part = readStudy(path, error);
    if (!part) {
      std::cerr << "deadrise simulate: " << error << "\n";
      return 2;
    }
    if (!merged) {
      // The first file becomes the base: its options are what the later files are compared with.
      merged = std::move(part);
      continue;
    }
    if (!sameStudy(merged->study, part->study)) {
      std::cerr << "deadrise simulate: \"" << path << "\" is a different study (" << describe(part->study)
                << ") from the first file's (" << describe(merged->study) << ")\n";
      return 2;
    }
    merged->runs.insert(merged->runs.end(), part->runs.begin(), part->runs.end());
  }
  std::vector<RunRecord>& runs = merged->runs;
  std::stable_sort(runs.begin(), runs.end(),
                   [](const RunRecord& a, const RunRecord& b) { return a.spec.index < b.spec.index; });
  // After the sort equal indexes are neighbours, so comparing each run with the one before finds
  // any duplicate.
  for (size_t i = 1; i < runs.size(); ++i)
    if (runs[i].spec.index == runs[i - 1].spec.index) {
      std::cerr << "deadrise simulate: run " << runs[i].spec.index << " is in more than one file\n";
      return 2;
    }
  const size_t planned = planRuns(merged->study).size();
  if (runs.size() == planned) {
    // A complete set is no longer a slice, so the written study says 1/1; an incomplete one keeps
    // the first file's shard.
    merged->study.shardK = merged->study.shardN = 1;
  } else {
    std::cerr << "deadrise simulate: the files hold " << runs.size() << " of the study's " << planned
              << " runs (a shard missing?); the tables are of those\n";
  }
  // The output paths come from this command line, as study files do not carry them.
  merged->study.json = options.json;
  merged->study.csv = options.csv;
  merged->study.chart = options.chart;
  const bool written = publish(*merged);
  return written && allPlayed(runs) ? 0 : 1;
}

} // namespace

int simulate(int argc, char** argv) {
  Study study;
  if (const auto code = parseStudy(argc, argv, study)) return *code;
  dr::log::setup(spdlog::level::warn);
  // This test comes before the others because a worker receives the parent's own options plus a
  // run index, and must play that run rather than start a pool itself.
  if (study.runIndex) return playHere(study);
  if (!study.merge.empty()) return merge(study);

  StudyData data;
  data.study = study;
  std::vector<RunSpec> specs;
  for (const RunSpec& s : planRuns(study))
    if (inShard(s.index, study.shardK, study.shardN)) specs.push_back(s);
  // The workers get this command line as it is, each with the index of its run.
  const std::vector<std::string> args(argv + 2, argv + argc);
  Progress progress(stderr);
  data.runs =
      runWorkers(args, specs, study.jobs, [&](const PoolProgress& p) { progress.update(p.done, p.total, p.failed); });
  progress.finish();
  const bool written = publish(data);
  return written && allPlayed(data.runs) ? 0 : 1;
}

} // namespace app::sim
