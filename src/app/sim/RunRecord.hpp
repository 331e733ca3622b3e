#pragma once
// What one run of a study brought: its identity, how it ended and what it earned. A worker sends
// one as a JSON line; a study file keeps them all, so that shards merge into the same tables.
#include "app/sim/RunPlan.hpp"

#include "platform/storage/JsonTree.hpp"

#include <optional>
#include <string>
#include <vector>

namespace app::sim {

struct RunRecord {
  RunSpec spec;
  std::string failure; // why the run gave no result (a crash, a bad exit); empty when it played
  int days = 0;        // the day it reached (1 = died on day 1)
  int kills = 0, coins = 0, gems = 0;
  double xp = 0;          // experience earned in the run
  double minutes = 0;     // game minutes played
  bool died = false;      // false: still alive when --max-minutes ran out
  std::vector<int> cards; // run-upgrade cards taken, in order (the fallback card not listed)

  bool played() const { return failure.empty(); }
};

dr::JsonValue toJson(const RunRecord& r);
// Reads a record back; nullopt with the reason when a field is missing or of the wrong type.
std::optional<RunRecord> recordFromJson(const dr::JsonValue& v, std::string& error);

} // namespace app::sim
