#include "platform/audio/SoundBank.hpp"

#include "platform/audio/Dsp.hpp"
#include "platform/audio/MusicLoops.hpp"
#include "platform/audio/SoundEffects.hpp"
#include "platform/core/Log.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>

namespace dr {
namespace {

struct Recipe {
  const char* name;
  std::function<std::vector<float>()> make;
  int channels;
};

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = {
      {"music_gameplay", music::gameplayLoop, 2},
      {"music_menu", music::menuLoop, 2},
      {"shot_pistol", sfx::shotPistol, 1},
      {"shot_shotgun", sfx::shotShotgun, 1},
      {"shot_smg", sfx::shotSmg, 1},
      {"shot_sniper", sfx::shotSniper, 1},
      {"shot_launcher", sfx::shotLauncher, 1},
      {"flame_loop", sfx::flameLoop, 1},
      {"rocket_whoosh", sfx::rocketWhoosh, 1},
      {"explosion", sfx::explosion, 1},
      {"energy_blast", sfx::energyBlast, 1},
      {"enemy_hit", sfx::enemyHit, 1},
      {"crit_hit", sfx::critHit, 1},
      {"player_hit", sfx::playerHit, 1},
      {"enemy_death", [] { return sfx::enemyDeath(0); }, 1},
      {"enemy_death_2", [] { return sfx::enemyDeath(1); }, 1},
      {"swing", sfx::swing, 1},
      {"shield_break", sfx::shieldBreak, 1},
      {"coin", [] { return sfx::coin(0); }, 1},
      {"coin_2", [] { return sfx::coin(1); }, 1},
      {"gem", sfx::gem, 1},
      {"chest_land", sfx::chestLand, 1},
      {"chest_open", sfx::chestOpen, 1},
      {"level_up", sfx::levelUp, 1},
      {"purchase", sfx::purchase, 1},
      {"ui_click", sfx::uiClick, 1},
      {"ui_hover", sfx::uiHover, 1},
      {"ui_select", sfx::uiSelect, 1},
      {"ui_show", sfx::uiShow, 1},
      {"ui_whoosh", sfx::uiWhoosh, 1},
      {"sting_victory", sfx::victorySting, 1},
      {"sting_death", sfx::deathSting, 1},
  };
  return all;
}

struct Bank {
  std::once_flag once;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  double seconds = 0;
};

Bank& bank() {
  static Bank b;
  return b;
}

void synthesise(Bank& b) {
  const auto t0 = std::chrono::steady_clock::now();
  for (auto& c : SoundBank::synthesiseAll()) b.clips[c->name()] = c;
  b.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  log::info("audio: synthesised {} sounds in {:.0f} ms", b.clips.size(), b.seconds * 1000);
}

} // namespace

void SoundBank::load() {
  Bank& b = bank();
  std::call_once(b.once, [&] { synthesise(b); });
}

AudioClipPtr SoundBank::get(std::string_view name) {
  load();
  const Bank& b = bank();
  if (auto it = b.clips.find(name); it != b.clips.end()) return it->second;
  log::error("audio: no sound named '{}' in the sound bank", name);
  return nullptr;
}

std::vector<AudioClipPtr> SoundBank::synthesiseAll() {
  const auto& all = recipes();
  // Two workers take the recipes in turn, biggest (the music) first. Each recipe owns its
  // generators, so the result does not depend on who made what.
  std::vector<AudioClipPtr> made(all.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < all.size();)
      made[i] = std::make_shared<AudioClip>(all[i].name, all[i].make(), dsp::rate, all[i].channels);
  };
  auto helper = std::async(std::launch::async, work);
  work();
  helper.get();
  return made;
}

const std::vector<std::string>& SoundBank::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (const auto& r : recipes()) v.emplace_back(r.name);
    return v;
  }();
  return list;
}

double SoundBank::synthesisSeconds() {
  load();
  return bank().seconds;
}

} // namespace dr
