#pragma once
// Every sound of the game by name, synthesised once per process: all of them by load() at
// start-up (about a quarter of a second on two cores), or one by one as get() first asks for
// them (so a headless test pays only for the sounds it uses). Names:
//   guns      "shot_pistol" "shot_shotgun" "shot_smg" "shot_sniper" "shot_launcher"
//             "flame_loop" (loops) "rocket_whoosh" "explosion" "energy_blast"
//   combat    "enemy_hit" "crit_hit" "player_hit" "enemy_death" "enemy_death_2" "swing"
//             "shield_break"
//   rewards   "coin" "coin_2" "gem" "chest_land" "chest_open" "level_up" "purchase"
//   interface "ui_click" "ui_hover" "ui_select" "ui_show" "ui_whoosh"
//   stings    "sting_victory" "sting_death"
//   music     "music_menu" "music_gameplay" (stereo, loop seamlessly)
#include "platform/audio/AudioClip.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dr {

class SoundBank {
public:
  // The clip of that name, made now if need be; null (and an error in the log) for a name the
  // bank does not have.
  static AudioClipPtr get(std::string_view name);
  // Synthesises the whole bank now if that has not happened yet; safe from any thread.
  static void load();
  static const std::vector<std::string>& names();
  // Makes every sound afresh, in names() order (what load() does once); for tests and
  // benchmarks.
  static std::vector<AudioClipPtr> synthesiseAll();
  // Wall-clock seconds load() took (loading first if it has not run).
  static double synthesisSeconds();
};

} // namespace dr
