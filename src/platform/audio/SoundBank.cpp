/*
 * Turns a fixed table of named generators into audio clips, each made at most once for the bank
 * and then shared. A row's position in the table is the key throughout: the name index maps to it,
 * and the clip entries and both bulk paths count by it. get() and load() meet in Bank::clip(),
 * whose per-entry flag lets them overlap across threads, while synthesiseAll() goes round the bank
 * and leaves its clips alone.
 */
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

// Row order is also the order of names() and synthesiseAll(). With the music rows on top each
// worker starts on a long job, and the short sounds then even out the load.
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

AudioClipPtr makeClip(size_t i) {
  const Recipe& r = recipes()[i];
  return std::make_shared<AudioClip>(r.name, r.make(), dsp::rate, r.channels);
}

// Each sound is made once, by whoever asks first: load() makes them all up front; a get()
// before that (a headless test touching two sounds) makes only what it asks for.
struct Bank {
  // A once_flag can be neither copied nor moved, so the vector gets its full size in the
  // constructor and must not grow later.
  struct Entry {
    std::once_flag once;
    AudioClipPtr clip;
  };
  std::vector<Entry> entries;
  std::map<std::string, size_t, std::less<>> index;
  std::once_flag loaded;
  double seconds = 0;

  Bank() : entries(recipes().size()) {
    for (size_t i = 0; i < recipes().size(); ++i) index.emplace(recipes()[i].name, i);
  }
  const AudioClipPtr& clip(size_t i) {
    // Callers after the same sound wait for the first one; different sounds are made in parallel.
    // If makeClip() throws, the flag stays unset and the next caller tries again.
    std::call_once(entries[i].once, [&] { entries[i].clip = makeClip(i); });
    return entries[i].clip;
  }
};

Bank& bank() {
  static Bank b;
  return b;
}

// Runs make(i) for every recipe on two workers, which take the recipes in turn, biggest (the
// music) first. Each recipe owns its generators, so the result does not depend on who made what.
template <class Make> void onTwoWorkers(Make make) {
  // fetch_add hands each index to one worker only. Both workers overshoot once before they stop,
  // so 32 recipes leave the counter at 34.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < recipes().size();) make(i);
  };
  auto helper = std::async(std::launch::async, work);
  work();
  // Waits for the helper, which uses this frame's locals by reference, and rethrows what it threw.
  helper.get();
}

} // namespace

void SoundBank::load() {
  Bank& b = bank();
  std::call_once(b.loaded, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    // Clips that get() has already made are skipped here, so the measured time covers only the
    // rest.
    onTwoWorkers([&](size_t i) { b.clip(i); });
    b.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    log::info("audio: synthesised {} sounds in {:.0f} ms", b.entries.size(), b.seconds * 1000);
  });
}

AudioClipPtr SoundBank::get(std::string_view name) {
  Bank& b = bank();
  if (auto it = b.index.find(name); it != b.index.end()) return b.clip(it->second);
  log::error("audio: no sound named '{}' in the sound bank", name);
  return nullptr;
}

std::vector<AudioClipPtr> SoundBank::synthesiseAll() {
  std::vector<AudioClipPtr> made(recipes().size());
  onTwoWorkers([&](size_t i) { made[i] = makeClip(i); });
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
