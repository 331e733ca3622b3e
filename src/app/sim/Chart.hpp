#pragma once
// The days-reached chart (--chart): a panel per map, in each a bar per day and gun showing the
// share of that gun's runs that ended on that day, with a coloured series per gun, axes and labels.
#include "app/sim/Stats.hpp"
#include "app/sim/Study.hpp"

#include <string>

namespace app::sim {

// False (with the reason logged by the PNG writer) when the file cannot be written.
bool drawChart(const Study& study, const StudyStats& stats, const std::string& path);

} // namespace app::sim
