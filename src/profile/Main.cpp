#include "profile/Main.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/services/AttributionAgent.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DeviceId.hpp"
#include "profile/Challenges.hpp"
#include "profile/FileManager.hpp"
#include "profile/ProfilePrefs.hpp"
#include "profile/SaveData.hpp"
#include "profile/ShowChallenge.hpp"
#include "ui/Options.hpp"

#include <cmath>

dr::WorldInstance<Main> Main::instance;

Main::Main() {
  registerOp("InitAnalytics", [this] { InitAnalytics(); });
  registerOp("SaveGame", [this] { SaveGame(); });
  registerOp("StartReviewProcess", [this] { StartReviewProcess(); });
}

Main::~Main() = default;

// ---- Hooks -----------------------------------------------------------------------------------

void Main::awake() {
  world().time().targetFrameRate = 60;
  // A profile from an earlier scene is alive: this copy goes before it starts anything.
  if (instance && instance.get() != this) {
    world().remove(object());
    return;
  }
  instance = this;
  object().markPersistent();

  auto& services = world().systemOrAdd<dr::Services>();
  // Social platform: activate now if it is already up, else once its start-up finishes.
  auto& social = services.social();
  if (social.isInitialized()) {
    social.activateApp();
  } else {
    dr::Ref<Main> self(this);
    social.init(
        [self] {
          if (self) self->InitCallback();
        },
        [self](bool shown) {
          if (self) self->OnHideGame(shown);
        });
  }
  // Ad mediation is only started; no advertisement is ever requested.
  auto& ads = services.ads();
  ads.setInitializationHandler([] {});
  ads.setSdkKey(services.settings().adMediationKey);
  const dr::DataFolder* folder = world().systemOrAdd<dr::AppStorage>().folder();
  ads.setUserId(folder ? dr::DeviceId::get(*folder) : dr::DeviceId::generate());
  ads.setVerboseLogging(true);
  ads.initialize();

  // The creation hook's curve uses 1.25 (the level-up curve uses 1.15); both give 100 at level 0.
  maxXP = 100.0f * std::pow(1.25f, static_cast<float>(curLV));
  powers.assign(SaveData::kPowerCount, 0);
  LoadGame();

  // A phone app sent to the background may never come back: what was bought so far is kept.
  if (isMobile)
    dr::AppFocus::of(world()).listen(*this, [this](bool focused) {
      if (!focused) SaveOnLeave();
    });
}

void Main::start() {
  auto& services = world().systemOrAdd<dr::Services>();
  services.analytics().setDebugOverlayVisible(false);
  reviewClient = services.createReviewClient();
  invoke("InitAnalytics", 0.1f);
  InitAttribution(services.settings().attributionToken);
}

void Main::onDestroy() {
  if (instance.get() == this) instance.reset();
}

// ---- Storage ---------------------------------------------------------------------------------

void Main::PopulateSaveData(SaveData& d) {
#define DEADRISE_COPY(type, name, initial, recordInitial, validValues) d.name = name;
  DEADRISE_PROFILE_HEAD(DEADRISE_COPY)
  d.weapons = weapons;
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_COPY)
  d.powers = powers;
#undef DEADRISE_COPY
}

void Main::LoadFromSaveData(const SaveData& d) {
#define DEADRISE_COPY(type, name, initial, recordInitial, validValues) name = d.name;
  DEADRISE_PROFILE_HEAD(DEADRISE_COPY)
  weapons = d.weapons;
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_COPY)
  powers = d.powers;
#undef DEADRISE_COPY
}

bool Main::GetBool(const std::string& key, bool defaultValue) const {
  return ProfilePrefs::GetBool(world().systemOrAdd<dr::AppStorage>().preferences(), key, defaultValue);
}

void Main::SaveGame() {
  SaveData record;
  PopulateSaveData(record);
  if (WriteStore(record)) stored_ = std::make_unique<SaveData>(std::move(record));
}

bool Main::SaveOnLeave() {
  SaveData record;
  PopulateSaveData(record);
  if (stored_ && *stored_ == record) return true;
  SaveGame();
  return stored_ && *stored_ == record;
}

bool Main::WriteStore(const SaveData& record) {
  auto& storage = world().systemOrAdd<dr::AppStorage>();
  if (!isMobile) {
    ProfilePrefs::Write(record, storage.preferences());
    return storage.preferences().flush();
  }
  // The unreadable file found at the load goes aside first; while it cannot, it is not written over.
  if (damagedSaveInPlace_) {
    std::string error;
    auto aside = SetDamagedSaveAside(error);
    if (!aside) {
      dr::log::error("Profile not saved: the unreadable {} cannot be set aside ({})", kSaveFileName, error);
      return false;
    }
    dr::log::info("The unreadable {} is kept as {}", kSaveFileName, *aside);
  }
  return FileManager::WriteToFile(storage.folder(), kSaveFileName, record.ToJson());
}

void Main::LoadGame() {
  auto& storage = world().systemOrAdd<dr::AppStorage>();
  SaveData current;
  PopulateSaveData(current);
  // Until a load succeeds the store is taken to hold what the profile holds now, so that leaving
  // without a change writes nothing over a profile that could not be read.
  stored_ = std::make_unique<SaveData>(current);
  // Keys missing from the store (or from the file) keep the profile's current values.
  SaveData loaded = current;
  if (isMobile) {
    // No file yet is this build's first start: nothing to load and nothing to report.
    if (storage.folder() && !storage.folder()->exists(kSaveFileName)) return;
    std::string text;
    if (!FileManager::LoadFromFile(storage.folder(), kSaveFileName, text)) {
      // The file is there but cannot be read: like a damaged one, it goes aside before a save.
      damagedSaveInPlace_ = storage.folder() != nullptr;
      return;
    }
    std::string why;
    if (!loaded.LoadFromJson(text, &why)) {
      // Set aside at the next save, so that a load alone changes nothing on disk.
      damagedSaveInPlace_ = true;
      dr::log::warn("{} is not a readable profile ({}); the profile keeps its current values, and the file is set "
                    "aside before the next save",
                    kSaveFileName, why);
      return;
    }
  } else {
    ProfilePrefs::Read(loaded, storage.preferences());
  }
  loaded.Mend(current);
  LoadFromSaveData(loaded);
  *stored_ = loaded;
}

std::optional<std::string> Main::SetDamagedSaveAside(std::string& error) {
  const dr::DataFolder* folder = world().systemOrAdd<dr::AppStorage>().folder();
  auto aside = folder ? folder->setAside(kSaveFileName, &error) : std::nullopt;
  if (!folder) error = "no data folder";
  damagedSaveInPlace_ = !aside;
  return aside;
}

// ---- Progress --------------------------------------------------------------------------------

void Main::LevelUp() {
  curXP = 0;
  ++curLV;
  ++skillPoints;
  UnlockNextGun();
  maxXP = 100.0f * std::pow(1.15f, static_cast<float>(curLV));
}

void Main::UnlockNextGun() {
  // Guns 2..6 and the level each needs; the walk stops at the first level not yet reached.
  const bool reached[] = {curLV > 3, curLV > 7, curLV > 11, curLV > 14, curLV >= 20};
  for (int gun = 2; gun <= 6; ++gun) {
    if (!reached[gun - 2]) return;
    if (static_cast<size_t>(gun) > weapons.size()) return;
    Weapon& w = weapons[static_cast<size_t>(gun - 1)];
    if (!w.unlocked) {
      w.unlocked = true;
      return;
    }
  }
}

void Main::ChallengeStep(int id, float amount) {
  const ChallengeInfo* c = Challenges::Find(id);
  if (!c) return;
  float& counter = this->*(c->counter);
  float& target = this->*(c->target);
  int32_t& level = this->*(c->level);
  counter += amount;
  if (counter < target) return;
  // The pop-up reads the level and target of the stage just completed, so it goes first.
  if (ShowChallenge* popup = showChallenge.get()) {
    popup->type = id;
    popup->object().setActive(true);
    popup->Init();
  }
  level += 1;
  counter = 0;
  target = Challenges::NextTarget(c->base, level);
}

// ---- Outside services ------------------------------------------------------------------------

void Main::InitCallback() {
  auto& social = world().systemOrAdd<dr::Services>().social();
  if (social.isInitialized()) social.activateApp();
}

void Main::OnHideGame(bool isGameShown) {
  // In a live run the pause panel holds the clock: hiding opens it, and showing the game again
  // leaves it open, with time frozen, until the player closes it.
  if (Options* panel = Options::instance.get(); panel && (panel->CanPause() || panel->holdsTime())) {
    if (!isGameShown) panel->Pause();
    return;
  }
  world().time().timeScale = isGameShown ? 1.0f : 0.0f;
}

void Main::InitAnalytics() {
  auto& services = world().systemOrAdd<dr::Services>();
  services.analytics().initialize();
  services.gameAnalytics().gameStart();
}

void Main::InitAttribution(const std::string& appToken) {
  dr::AttributionConfig config;
  config.appToken = appToken;
  config.environment = "production";
  config.logLevel = "info";
  config.sendInBackground = true;
  auto& holder = world().createObject("Attribution");
  holder.markPersistent();
  holder.addComponent<dr::AttributionAgent>().begin(&world().systemOrAdd<dr::Services>().attribution(), config);
}

void Main::StartReviewProcess() { startRoutine(SetupReview(), "SetupReview"); }

dr::Routine Main::SetupReview() {
  if (!reviewClient) co_return;
  auto request = reviewClient->requestReviewFlow();
  while (!request->done) co_await dr::nextFrame();
  if (request->error || !request->ticket) co_return; // the store said no: nothing to tell anyone
  pendingReview = request->ticket;
  startRoutine(ShowReview(), "ShowReview");
}

dr::Routine Main::ShowReview() {
  if (!reviewClient || !pendingReview) co_return;
  auto launch = reviewClient->launchReviewFlow(*pendingReview);
  while (!launch->done) co_await dr::nextFrame();
  pendingReview.reset();
}
