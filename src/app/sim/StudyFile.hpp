#pragma once
// A study as a file: its options, every run's record and the tables' figures, as JSON (--json).
// The records are what --merge reads back, so that shards combine into the figures one run gives.
#include "app/sim/RunRecord.hpp"
#include "app/sim/Stats.hpp"
#include "app/sim/Study.hpp"

#include <optional>
#include <string>
#include <vector>

namespace app::sim {

struct StudyData {
  Study study;
  std::vector<RunRecord> runs; // in run order
};

std::string studyJson(const StudyData& data, const StudyStats& stats);
// Reads a --json file back; nullopt with the reason (naming the file) when it cannot.
std::optional<StudyData> readStudy(const std::string& path, std::string& error);
// The options that decide the figures, as one line for the table's head (not --jobs or --shard).
std::string describe(const Study& s);
// Whether two studies' runs may be merged: the same options apart from --shard and --jobs.
bool sameStudy(const Study& a, const Study& b);

} // namespace app::sim
