#pragma once
// The study's figures for people (a table per map, a row per gun and skin, then the cards that go
// with long runs) and for spreadsheets (CSV, one row per map, gun and skin, the same columns).
#include "app/sim/Stats.hpp"
#include "app/sim/Study.hpp"

#include <string>

namespace app::sim {

std::string tableText(const Study& study, const StudyStats& stats);
std::string tableCsv(const StudyStats& stats);

} // namespace app::sim
