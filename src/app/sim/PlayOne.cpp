/*
 * Plays a single run of a study from an empty world to a filled RunRecord. playOne fills a scratch
 * folder, builds the world's storage on it, loads Boot for the profile, adjusts that profile,
 * opens the map and then alternates autopilot input with fixed steps. A scene or run object that
 * is missing ends the run early with the reason in the record's failure text, while trouble making
 * the folder or copying the profile throws.
 */
#include "app/sim/PlayOne.hpp"

#include "app/Autopilot.hpp"
#include "app/sim/ProfileLevels.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/Scenes.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace app::sim {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// Game time, counted in steps of 1/60 s, however long they take to compute.
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kScreenW = 1280, kScreenH = 720; // the virtual screen the autopilot steers on

// A private data folder for one run, removed with everything in it when the run is done.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "deadrise-sim-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so pattern then holds the
    // real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder in " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, perhaps while the other still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// --profile PATH: the folder's files (or the one file) copied in, so the original stays as it was.
void copyProfile(const std::string& from, const fs::path& to) {
  // Regular files directly in the folder are copied; subfolders are left out. A path that does not
  // exist falls to the single-file branch, where copy_file throws.
  if (fs::is_directory(from)) {
    for (const fs::directory_entry& e : fs::directory_iterator(from))
      if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
  } else {
    fs::copy_file(from, to / fs::path(from).filename(), fs::copy_options::overwrite_existing);
  }
}

// Any policy name other than the two tested means Kite, and any other cards name means Prefer.
Autopilot::Settings policies(const Study& s, uint64_t seed) {
  Autopilot::Settings a;
  a.moves = s.policy == "still"    ? Autopilot::Moves::Still
            : s.policy == "random" ? Autopilot::Moves::Random
                                   : Autopilot::Moves::Kite;
  a.cards = s.cards == "first"    ? Autopilot::Cards::First
            : s.cards == "random" ? Autopilot::Cards::Random
                                  : Autopilot::Cards::Prefer;
  a.seed = seed ^ 0x5deece66dull; // its own stream, apart from the world's
  return a;
}

} // namespace

RunRecord playOne(const Study& s, const RunSpec& spec) {
  RunRecord r;
  r.spec = spec;
  // Declared before the world, so it is destroyed after it: the files go once the world's storage
  // is gone.
  ScratchFolder folder;
  if (!isPresetProfile(s.profile)) copyProfile(s.profile, folder.path());

  dr::World world(spec.seed);
  world.input().setScreenSize(kScreenW, kScreenH);
  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({kScreenW, kScreenH});
  world.addSystem<dr::AppStorage>(false, folder.path());
  world.addSystem<dr::Services>(); // analytics and the rest in memory only
  scenes::registerAll(world);
  if (!world.loadSceneNow("Boot") || !Main::instance) {
    r.failure = "the profile did not load";
    return r;
  }
  // A profile other than "mid" or "maxed" keeps its own levels here, but guns and skins are still
  // unlocked so that the requested pair can be worn.
  applyProfileLevel(*Main::instance, s.profile, spec.gun, spec.skin);
  if (!world.loadSceneNow("Level" + std::to_string(spec.map))) {
    r.failure = "map " + std::to_string(spec.map) + " did not open";
    return r;
  }
  world.step(kFrame); // the run manager's first frame: the run's stats and the barred cards
  const GM* gm = GM::instance.get();
  if (!gm || !gm->player || !gm->spawner || !gm->endWnd) {
    r.failure = "the map has no run manager, player, spawner or end window";
    return r;
  }
  // The list already holds the barred cards at this point; its length marks where the cards taken
  // during play begin.
  const size_t barred = gm->curUpgrades.size();

  Autopilot pilot(policies(s, spec.seed));
  const long long maxFrames = std::llround(s.maxMinutes * kFramesPerMinute);
  long long deathFrame = -1;
  // Starts at 1 because one step was already made, so frame equals the steps done so far. Two
  // minutes give 7200 frames: that first step and 7199 here.
  for (long long frame = 1; frame < maxFrames; ++frame) {
    gm = GM::instance.get(); // the level stays, but the run manager is looked up each frame
    if (!gm || !gm->player || !gm->endWnd) {
      r.failure = "the run manager went away in frame " + std::to_string(frame);
      return r;
    }
    // Set once, at the first frame that finds the player dead; play then goes on until the end
    // window shows.
    if (deathFrame < 0 && !gm->player->alive) deathFrame = frame;
    if (deathFrame >= 0 && gm->endWnd->object().activeInHierarchy()) break;
    pilot.drive(world, feed);
    world.step(kFrame);
  }
  gm = GM::instance.get();
  if (!gm || !gm->player || !gm->spawner) {
    r.failure = "the run manager went away";
    return r;
  }
  // The loop checks before it steps, so a death in the very last step is caught here.
  if (deathFrame < 0 && !gm->player->alive) deathFrame = maxFrames;

  r.died = deathFrame >= 0;
  // Time runs to the death, not to the end window: a death at frame 5400 gives 1.5 minutes.
  r.minutes = static_cast<double>(r.died ? deathFrame : maxFrames) / kFramesPerMinute;
  r.days = gm->spawner->curDay;
  r.kills = gm->kills;
  r.coins = gm->curCoins;
  r.gems = gm->curGems;
  r.xp = gm->tempXP;
  // With 3 barred entries in a list of 10, the last 7 are recorded; this relies on play only
  // appending to the list.
  r.cards.assign(gm->curUpgrades.begin() + static_cast<std::ptrdiff_t>(barred), gm->curUpgrades.end());
  return r;
}

} // namespace app::sim
