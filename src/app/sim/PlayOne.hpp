#pragma once
// One run of a study, played here: a fresh headless world with storage in a private temporary
// data folder (a copy of --profile PATH when one is given), the profile level applied, the run's
// gun and skin worn, the map opened directly, and the autopilot playing by the study's policies
// until the end window opens after the death or --max-minutes of game time have passed.
#include "app/sim/RunRecord.hpp"
#include "app/sim/Study.hpp"

namespace app::sim {

RunRecord playOne(const Study& study, const RunSpec& spec);

} // namespace app::sim
