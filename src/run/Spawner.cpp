/*
 * Runs a map's days as a series of enemy waves. SetWave turns the tables and the current day into
 * a list of kinds, update counts a timer down, and AddEnemy takes the list from its end, one enemy
 * per interval. Deaths come back through EnemyDied, which lowers the run's enemyLeft and then
 * stops the run's time or, on a boss day, brings in the boss. Once the list is used up, update
 * stays idle until NextDay builds the next wave.
 */
#include "run/Spawner.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "run/GM.hpp"
#include "ui/ProgressBar.hpp"

#include <cassert>
#include <cmath>
#include <limits>

// Both rates count from day 1, so the larger one also applies to the days already passed: a base
// of 10 gives 10, 15, then 30 on day 3.
int32_t Spawner::WaveSize(int32_t base, int32_t day) {
  return day < kLateGrowthFrom ? base + kEarlyGrowth * (day - 1) : base + kLateGrowth * (day - 1);
}

// Day 1 has exponent 0 and gets the full first interval; a base of 0.92 gives about 1.27 seconds
// on day 3.
float Spawner::SpawnInterval(float base, int32_t day) {
  return kFirstInterval * std::pow(base, static_cast<float>(day - 1));
}

std::string Spawner::CheckTables(std::span<const WaveRule> rules, std::span<const KindIntroduction> kinds) {
  for (size_t i = 0; i < rules.size(); ++i) {
    const WaveRule& r = rules[i];
    const std::string row = "wave row " + std::to_string(i) + " (map " + std::to_string(r.stage) + ")";
    if (r.stage != static_cast<int32_t>(i) + 1) return row + ": rows go by map, 1, 2, 3, ...";
    if (r.baseCount <= 0) return row + ": the day-1 wave needs at least one enemy";
    if (!(r.baseTimer > 0 && r.baseTimer <= 1)) return row + ": the interval base must be in (0, 1]";
  }
  float shares = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindIntroduction& k = kinds[i];
    const std::string row = "kind row " + std::to_string(i) + " (kind " + std::to_string(k.kind) + ")";
    if (k.kind != static_cast<int32_t>(i) + 2) return row + ": rows go by kind, 2, 3, 4";
    if (k.firstDay < 2 || (i > 0 && k.firstDay <= kinds[i - 1].firstDay))
      return row + ": first days start at day 2 and grow from row to row";
    if (!(k.share > 0 && k.share < 1)) return row + ": the share must be in (0, 1)";
    shares += k.share;
    // The conversions draw until they find a plain entry, so plain entries must remain.
    if (shares > 0.5f) return row + ": the kinds together take more than half of a wave";
  }
  return {};
}

const Spawner::WaveRule* Spawner::RuleFor(int32_t stage) {
  // The check runs once, on the first lookup; where asserts are compiled out, a bad table is
  // logged and the lookup still goes on.
  static const bool sound = [] {
    const std::string err = CheckTables(kWaveRules, kKindIntroductions);
    if (!err.empty()) dr::log::error("Spawner: {}", err);
    assert(err.empty() && "fix the wave table row named in the log");
    return err.empty();
  }();
  (void)sound;
  for (const WaveRule& r : kWaveRules)
    if (r.stage == stage) return &r;
  return nullptr;
}

void Spawner::start() {
  gm = GM::instance;
  // A map without a row keeps the declared values, which are map 1's.
  if (const WaveRule* rule = RuleFor(gm ? gm->curStage : 1)) {
    baseCount = rule->baseCount;
    baseTimer = rule->baseTimer;
  }
  // The map's row has to be applied first, since SetWave sizes the wave from baseCount.
  SetWave();
  active = true;
}

void Spawner::update() {
  if (!active) return;
  if (curTimer < 0)
    AddEnemy();
  else
    curTimer -= world().time().deltaTime;
}

void Spawner::SetWave() {
  const int stage = gm ? gm->curStage : 1;
  world().systemOrAdd<dr::Services>().gameAnalytics().levelStart(stage, 1, std::to_string(curDay));

  const int32_t n = WaveSize(baseCount, curDay);
  enemies.assign(static_cast<size_t>(n), 1);
  curEnemy = n - 1;
  if (GM* run = gm.get()) run->enemyLeft = n;

  // The last entry spawns first, so a new kind shows up at the very start of its first day.
  for (const KindIntroduction& k : kKindIntroductions)
    if (curDay == k.firstDay) enemies.back() = k.kind;

  // Runs after the last entry is set, which convert leaves alone because it is no longer 1. Map
  // 1's day 4 has 40 entries: 8 turn into kind 2 and 4 into kind 3, and with the last entry
  // already kind 3, 27 stay plain.
  for (const KindIntroduction& k : kKindIntroductions)
    if (curDay >= k.firstDay) convert(static_cast<int32_t>(static_cast<float>(n) * k.share), k.kind);
}

void Spawner::convert(int32_t count, int32_t to) {
  const int n = static_cast<int>(enemies.size());
  // At most half of the wave is converted in all (the table's check), so plain entries remain.
  for (int32_t k = 0; k < count; ++k) {
    // Redraws until it hits a 1, so each pass converts exactly one plain entry and never
    // overwrites an earlier conversion.
    int i = world().random().index(n);
    while (enemies[static_cast<size_t>(i)] != 1) i = world().random().index(n);
    enemies[static_cast<size_t>(i)] = to;
  }
}

void Spawner::NextDay() {
  curTimer = kDayStartDelay;
  curDay += 1;
  SetWave();
  active = true;
}

// Kinds 61 and 200 have no case and give an empty name, for which spawnAt returns null and
// AddBonusEnemy logs an error.
std::string Spawner::templateFor(int32_t t) const {
  switch (t) {
  case 1:
    return zombie1;
  case 2:
    return zombie2;
  case 3:
    return zombie3;
  case 4:
    return zombie4;
  case 100:
    return boss1;
  case 201:
    return egg;
  case 300:
    return boss3;
  default:
    return {};
  }
}

dr::SceneObject* Spawner::spawnAt(const std::string& templ, dr::SceneObject* point) {
  if (templ.empty()) return nullptr;
  dr::SceneObject* o = world().instantiate(templ, point ? point->transform().position() : dr::Vec3(0, 0, 0));
  if (!o) return nullptr;
  ++spawned;
  if (auto* e = o->getComponent<Enemy>()) e->SetPoint(point, curDay);
  return o;
}

void Spawner::AddEnemy() {
  if (curEnemy < 0 || curEnemy >= static_cast<int32_t>(enemies.size())) {
    active = false;
    return;
  }
  spawnAt(templateFor(enemies[static_cast<size_t>(curEnemy)]), ChooseSpawnPoint());
  curTimer = SpawnInterval(baseTimer, curDay);
  // After entry 0 the index reaches -1, which ends the spawning but not the day; that waits for
  // the deaths.
  curEnemy -= 1;
  if (curEnemy < 0) active = false;
}

void Spawner::AddBonusEnemy(int32_t t) {
  const std::string templ = templateFor(t);
  if (templ.empty()) {
    dr::log::error("Spawner: no bonus enemy of kind {}", t);
    return;
  }
  spawnAt(templ, ChooseSpawnPoint());
}

dr::SceneObject* Spawner::ChooseSpawnPoint() {
  const int count = static_cast<int>(spawnPoints.size());
  if (count == 0) return nullptr;
  dr::Vec3 player(0, 0, 0);
  if (dr::SceneObject* p = world().findWithTag("Player")) player = p->transform().position();
  auto closeEnough = [&](dr::SceneObject& o) { return glm::length(o.transform().position() - player) < kSpawnRadius; };

  const int attempts = kSearchRounds * count;
  // With 5 points there are 20 draws: i from 0 to 5 accepts only points that are already free,
  // while i from 6 to 19 frees the drawn point first, so only distance can still reject it.
  for (int i = 0; i < attempts; ++i) {
    dr::SceneObject* o = spawnPoints[static_cast<size_t>(world().random().index(count))].get();
    if (!o) continue;
    if (i > count) o->setActive(false);
    if (!o->activeSelf() && closeEnough(*o)) return o;
  }

  // No free point near the player turned up: take the nearest one, taken or not.
  dr::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (auto& ref : spawnPoints)
    if (dr::SceneObject* o = ref.get()) {
      const float d = glm::length(o->transform().position() - player);
      if (d < bestDistance) {
        bestDistance = d;
        best = o;
      }
    }
  if (best) best->setActive(false);
  return best;
}

void Spawner::showProgress() {
  GM* run = gm.get();
  if (!run || !run->canBoss) return;
  if (auto* bar = run->progressBar.get())
    bar->UpdateState(static_cast<float>(run->enemyLeft), static_cast<float>(enemies.size()));
}

void Spawner::EnemyDied(int deadType) {
  // These two kinds leave enemyLeft untouched, so their deaths neither move the bar nor end a day.
  if (deadType == 61 || deadType == 201) return;
  GM* run = gm ? gm.get() : GM::instance.get();
  if (!run) return;
  run->enemyLeft -= 1;
  // On day 5 the wave's last death brings the boss and clears canBoss with enemyLeft at 0. Further
  // ordinary deaths go below 0 without effect, until a boss kind dies and reaches StopTime.
  if (run->enemyLeft <= 0) {
    const bool boss = deadType == 100 || deadType == 200 || deadType == 300;
    if (curDay % kBossDayEvery != 0 || boss) {
      run->StopTime(4, true, false);
    } else if (run->canBoss) {
      // showProgress does nothing once canBoss is false, so the emptied bar has to be drawn before
      // the flag is cleared.
      showProgress();
      run->canBoss = false;
      if (run->curStage == 1) {
        AddBonusEnemy(100);
      } else if (run->curStage == 3) {
        AddBonusEnemy(300);
      } else if (run->curStage == 2 && !boss2.empty()) {
        // The second boss comes where its template stands, not at a spawn point.
        if (const dr::TemplateFactory* f = world().templates().find(boss2)) {
          // Declared outside the scope so that the boss can still be reached, and given its day,
          // after the scope has closed.
          dr::Ref<dr::SceneObject> made;
          {
            dr::World::ConstructionScope scope(world());
            made = &(*f)(world());
          }
          if (dr::SceneObject* o = made.get()) {
            ++spawned;
            if (auto* e = o->getComponent<Enemy>()) e->SetPoint(nullptr, curDay);
          }
        }
      }
    }
  }
  showProgress();
}
