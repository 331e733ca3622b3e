/*
 * Drives an enemy from placement to corpse, with `type` choosing the special behaviour. `SetPoint`
 * places it and scales it to the day, `ShowEnd` enters it in the run's list and sets canStart, and
 * `update` then chases, stops within reach and times shots, while animation events call the blows
 * and shots themselves. `Hit` takes the damage and calls `Kill` when no health is left; `Kill`
 * pays the rewards and hands over to `Teardown`, after which `update` sinks and removes the
 * corpse. Changes to the run's list here are followed by PackRush::relisted.
 */
#include "enemies/Enemy.hpp"

#include "enemies/Boss1Bullet.hpp"
#include "enemies/EnemyHP.hpp"
#include "enemies/FixedTime.hpp"
#include "enemies/KindRules.hpp"
#include "enemies/PackRush.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/nav/NavAgent.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "ui/DamageNumber.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The world's snapshot of the enemies a rush may set running, taken at a frame's first rush.
dr::WorldValue<PackRush> tPackRush;

// An unset handle is passed over, so sounds and effects are optional parts of an enemy.
void play(const dr::Ref<dr::AudioSource>& s) {
  if (auto* src = s.get()) src->play();
}
void play(const dr::Ref<dr::ParticleSystem>& p) {
  if (auto* ps = p.get()) ps->play();
}
} // namespace

// The parameter names must match the animator controller's and the operation names the events in
// the clips. They are plain strings, so a mismatch is not caught when compiling.
Enemy::Enemy()
    : hIsAttack(dr::Animator::stringToHash("isAttack")), hRun(dr::Animator::stringToHash("run")),
      hIdle(dr::Animator::stringToHash("idle")), hSpeed(dr::Animator::stringToHash("speedBonus")),
      hRange(dr::Animator::stringToHash("range")),
      hHit(dr::Animator::stringToHash("hit")), hDeads{dr::Animator::stringToHash("dead1"),
                                                      dr::Animator::stringToHash("dead2")},
      hEmission(dr::Material::propertyToId("_Emission")) {
  // Animation events reach the enemy by name.
  registerOp("ShowEnd", [this] { ShowEnd(); });
  registerOp("Shoot", [this] { Shoot(); });
  registerOp("Swing", [this] { Swing(); });
  registerOp("CheckHit", [this] { CheckHit(); });
  registerOp("StopAgent", [this] { StopAgent(); });
  registerOp("AgentMove", [this] { AgentMove(); });
  registerOp("ChangeTarget", [this] { ChangeTarget(); });
  registerOp("ResetTarget", [this] { ResetTarget(); });
}

Enemy::~Enemy() = default;

void Enemy::start() {
  main = Main::instance;
  // Gives 30 to 49 ticks between path requests, so that enemies appearing together do not all ask
  // on the same tick.
  findPlayer = 30 + world().random().rangeInclusive(0, 19);
  lRend = static_cast<int>(rends.size());
  transform().rotate(dr::kUp, world().random().range(-360.0f, 360.0f), dr::Space::World);
  gm = GM::instance;
  if (!target) {
    // The player's object; a level without a player leaves the enemy standing.
    if (dr::SceneObject* p = world().findWithTag("Player")) target = p;
  }
  // Kind 61 takes part at once instead of waiting for an animation event. The run and the target
  // are set above because `ShowEnd` uses both.
  if (type == 61) ShowEnd();
}

// Meant to run once per enemy: speeds, damage and, on late days, baseHP are multiplied in place,
// so a second call would scale them again. With `p` null the enemy stays where it was made.
void Enemy::SetPoint(dr::SceneObject* p, int curDay) {
  if (p) {
    const dr::Vec3 at = p->transform().position();
    if (type == 201) {
      // An egg starts 1.2 below its point and heads for 0.2 above it. `update` waits for a height
      // over 0, which, for a point at height 0, easing towards the point itself would never reach.
      transform().setPosition(at - dr::Vec3(0, 1.2f, 0));
      startTargetP = at + dr::Vec3(0, 0.2f, 0);
    } else {
      transform().setPosition(at);
    }
    curPoint = p;
    p->setActive(true);
  } else if (type == 201) {
    // An egg laid where it stands rises from there, not towards the world's origin.
    startTargetP = transform().position();
    startTargetP.y = std::max(startTargetP.y, 0.2f);
  }
  // Health grows by baseHP / kHealthSteps a day: nothing extra on day 1, two steps on day 3. From
  // day kLateHealthFrom the base is raised first, by one step on that day and one more each day
  // after, so the two growths multiply.
  if (curDay >= kLateHealthFrom) baseHP *= 1.0f + static_cast<float>(curDay - (kLateHealthFrom - 1)) / kHealthSteps;
  const float health = baseHP + (baseHP / kHealthSteps) * static_cast<float>(curDay - 1);
  curHP = maxHP = health;
  const float f = DayFactor(curDay);
  if (animated())
    if (auto* a = animator.get()) a->setFloat(hSpeed, f);
  if (auto* a = agent.get()) a->speed *= f;
  maxSpeed *= f;
  damage *= f;
  // Replaces the day-scaled damage of a snake with a random amount, so it has to come after the
  // scaling.
  if (type == 61) damage = static_cast<float>(world().random().rangeInclusive(kSnakeDamageMin, kSnakeDamageMax));
  // Divided where the others are multiplied: a factor of 1.5 shortens a pause of 3 seconds to 2.
  boss1ShootCD /= f;
  if (EnemyHP* bar = enemyHP.get()) {
    bar->Init(curHP, maxHP, isArmored);
    bar->object().setActive(false); // shown from the first hit
  }
}

void Enemy::ShowEnd() {
  GM* run = gm.get();
  if (!run) run = GM::instance.get();
  if (run) {
    dr::Ref<Enemy> self(this);
    // `ShowEnd` can be called more than once for an enemy; the search keeps it from being listed
    // twice.
    if (std::find(run->enemies.begin(), run->enemies.end(), self) == run->enemies.end()) {
      run->enemies.push_back(self);
      PackRush::relisted(*this);
    }
  }
  if (auto* point = curPoint.get()) point->setActive(false);
  canStart = true;
  if (auto* t = target.get()) setAgentDestination(t->transform().position());
  const Main* profile = main ? main.get() : Main::instance.get();
  // Enemies that emerge while gun 4's special is active are held from the start.
  if (profile && profile->curGun == 4 && playerSpecialActive) ChangeTarget();
}

// Holds the enemy until `ResetTarget`: `special` keeps `update` from asking for new paths, and a
// goal one unit ahead replaces the path to the player.
void Enemy::ChangeTarget() {
  if (!isAlive) return;
  special = true;
  setAgentDestination(transform().position() + transform().forward());
  setAgentStopped(true);
  if (animated())
    if (auto* a = animator.get()) a->setBool(hIdle, true);
}

// Sets no destination of its own; `update` asks for a path again at the enemy's next due tick.
void Enemy::ResetTarget() {
  if (!isAlive) return;
  special = false;
  setAgentStopped(false);
  if (animated())
    if (auto* a = animator.get()) a->setBool(hIdle, false);
}

void Enemy::update() {
  const float dt = world().time().deltaTime;

  // 1. Hit flash: the fade runs once per renderer per frame.
  if (!dr::nearlyEqual(color, black, 1e-3f)) {
    for (int i = 0; i < lRend && i < static_cast<int>(rends.size()); ++i) {
      // `color` is shared by the renderers, so with two of them and dt 0.02 it drops to 0.8 of its
      // value for the first and to 0.64 for the second.
      color = dr::lerp(color, black, 10.0f * dt);
      if (auto* r = rends[static_cast<size_t>(i)].get()) r->material().setColor(hEmission, color);
    }
  }

  // 2. Corpse: rests, sinks, goes.
  if (isDead) {
    // Once deadTimer has run out the corpse sinks at one unit a second, and it is removed a second
    // later.
    deadTimer -= dt;
    if (deadTimer < 0) transform().translate(dr::Vec3(0, -dt, 0), dr::Space::World);
    if (deadTimer < -1) world().remove(object());
  }

  // 3. An egg rises out of the ground and starts once it is above it.
  if (type == 201 && !canStart && isAlive) {
    const dr::Vec3 pos = transform().position();
    // Covers 5 * dt of the remaining way, 10% at dt 0.02; the clamp keeps a long frame from
    // overshooting the goal.
    transform().setPosition(pos + (startTargetP - pos) * dr::clamp01(5.0f * dt));
    if (transform().position().y > 0) {
      // The agent is enabled first because `ShowEnd` gives it a destination.
      if (auto* a = agent.get()) a->setEnabled(true);
      ShowEnd();
    }
  }

  // 4. Nothing more before emerging or after death.
  if (!canStart || !isAlive) return;

  // 5. An egg hatches into three snakes.
  if (type == 201) {
    eggTimer -= dt;
    if (eggTimer < 0) hatch();
    return;
  }

  dr::SceneObject* t = target.get();

  // 6. Chasing: a path request every findPlayer physics ticks, spread over the crowd; once per
  // tick, as frames without a physics tick see the same count again.
  const int tick = FixedTime::fixedFrameRate;
  // With findPlayer at 30, requests fall on ticks 30, 60, 90 and so on. The test for a positive
  // value guards the remainder against division by zero.
  if (t && !special && findPlayer > 0 && tick % findPlayer == 0 && tick != pathTick) {
    pathTick = tick;
    setAgentDestination(t->transform().position());
  }

  // 7. Knock-back slides the enemy backwards while it decays.
  if (knockPower > 0) {
    // Easing towards -1 lets the power cross 0 and end the slide; towards 0 it would only keep
    // shrinking.
    knockPower = dr::lerp(knockPower, -1.0f, 6.0f * dt);
    transform().translate(-transform().forward() * (knockPower * dt), dr::Space::World);
  }

  // 8. Reach.
  if (t) {
    dist = glm::length(t->transform().position() - transform().position());
    isAttack = dist < attackDistance;
  } else {
    isAttack = false;
  }
  if (isAttack) {
    // Kind 200 leaves here with its agent untouched, so being in reach neither stops nor turns it,
    // and the steps below are skipped for that frame.
    if (type == 200) return;
    setAgentStopped(true);
    if (type == 61) {
      // An unarmoured snake spends itself: a hit of its full health leads through `Hit` to `Kill`,
      // where `CheckHit` deals its damage to the player.
      Hit(maxHP, false);
      return;
    }
    faceTarget();
  }

  // 9. Ranged timing: the countdown runs only inside the kind's band.
  if (t && type == 4 && dist > 4 && dist < 12) {
    // Outside the band the countdown stands still: an enemy that leaves with 0.5 seconds to go
    // still has 0.5 when it returns.
    shootCD -= dt;
    if (shootCD < 0) {
      shootCD = shootReload;
      if (auto* a = animator.get()) a->setTrigger(hRange);
    }
  } else if (t && type == 100 && dist > 2 && dist < 14) {
    shootCD -= dt;
    if (shootCD < 0) {
      shootCD = boss1ShootCD;
      if (auto* a = animator.get()) a->setTrigger(hRange);
      faceTarget();
    }
  }

  // 10. The controller mirrors reach and running (written when they change).
  if (animated() && (isAttack != sentAttack_ || run != sentRun_ || !(animator == sentTo_)))
    if (auto* a = animator.get()) {
      a->setBool(hIsAttack, isAttack);
      a->setBool(hRun, run);
      // Remembering the animator too means that a replaced one is sent the current values even if
      // neither flag changed.
      sentTo_ = animator;
      sentAttack_ = isAttack;
      sentRun_ = run;
    }
}

// Reads the day, the snake template and the place before `Hit` ends the egg, then lays the snakes
// up to 1.5 units away on x and z. Without a spawner the template name is empty and the egg just
// dies.
void Enemy::hatch() {
  const int day = gm && gm->spawner ? gm->spawner->curDay : 1;
  const std::string snake = gm && gm->spawner ? gm->spawner->snake : std::string();
  const dr::Vec3 at = transform().position();
  dr::World& w = world();
  Hit(maxHP, false);
  if (snake.empty()) return;
  for (int i = 0; i < 3; ++i) {
    const dr::Vec3 offset(w.random().range(-1.5f, 1.5f), 0, w.random().range(-1.5f, 1.5f));
    if (dr::SceneObject* o = w.instantiate(snake, at + offset))
      if (auto* e = o->getComponent<Enemy>()) e->SetPoint(nullptr, day);
  }
}

void Enemy::Shoot() {
  if (!isAlive) return;
  play(energyBlast);
  if (skyBullet.empty()) return;
  // Kinds 4 and 200 fire from their effect's place; kind 100 fires from its muzzle and also takes
  // its rotation, since the laser lies straight ahead of the shot. Where these are not set, the
  // enemy's own transform serves.
  if (type == 4 || type == 200) {
    play(shootVFX);
    const dr::Vec3 at = shootVFX ? shootVFX->transform().position() : transform().position();
    world().instantiate(skyBullet, at);
  } else if (type == 100) {
    dr::SceneObject* muzzle = bulletPoint.get();
    const dr::Vec3 at = muzzle ? muzzle->transform().position() : transform().position();
    const dr::Quat rot = muzzle ? muzzle->transform().rotation() : transform().rotation();
    if (dr::SceneObject* shot = world().instantiate(skyBullet, at, rot))
      if (auto* laser = shot->getComponent<Boss1Bullet>()) laser->damage = damage;
  }
}

void Enemy::Swing() {
  const Main* profile = main ? main.get() : Main::instance.get();
  if (profile)
    if (auto* sounds = profile->soundManager.get()) SoundManager::Play(sounds->swing);
}

void Enemy::CheckHit() {
  dr::SceneObject* t = target.get();
  GM* run = gm ? gm.get() : GM::instance.get();
  if (!t || !run) return;
  // The reach is wider than the one that starts an attack: with an attackDistance of 2 the blow
  // lands on a player closer than 2.6.
  if (glm::length(t->transform().position() - transform().position()) < 1.3f * attackDistance) run->HitPlayer(damage);
}

void Enemy::StopAgent() {
  if (isAlive) setAgentStopped(true);
}

void Enemy::AgentMove() {
  if (isAlive) setAgentStopped(false);
}

// Enemies that have not emerged and dead ones take no damage, so a further hit on a corpse pays
// nothing. The steps run in order: damage, armour, running, minion waves, then death.
void Enemy::Hit(float p, bool crit) {
  if (!isAlive || !canStart) return;
  dr::World& w = world();
  GM* run = gm ? gm.get() : GM::instance.get();
  Main* profile = main ? main.get() : Main::instance.get();

  EnemyHP* bar = enemyHP.get();
  if (bar) bar->object().setActive(true);
  // Rolled anew on each hit, so a failed roll also ends a slide still under way. Without a run the
  // chance is 0.
  knockPower = w.random().value() < (run ? run->knockback : 0) ? kKnockPower : 0;
  curHP -= p;
  if (bar) bar->UpdateHP(curHP, maxHP, isArmored);
  if (animated())
    if (auto* a = animator.get()) a->setTrigger(hHit);
  color = white;
  showDamage(p, crit);
  if (crit) {
    play(bloodVFX);
    if (profile) profile->ChallengeStep(2, 1);
  }

  // Armour is a first life: its end refills the health and the damage beyond it is lost.
  if (isArmored && curHP <= 0) {
    isArmored = false;
    if (type == 5) {
      if (auto* h = head.get()) h->setActive(true);
      if (auto* pumpkin = pumpkinGO.get()) pumpkin->setActive(false);
      play(vfxPumpin);
      playDeathSound();
    } else {
      play(shieldSound);
      if (auto* shield = shieldGO.get()) shield->setActive(false);
      dropShield();
    }
    startRunning();
    // An armoured enemy with 30 of 100 left that takes 80 goes on with 100, so this hit does not
    // reach `Kill`.
    curHP = maxHP;
    if (bar) bar->UpdateHP(maxHP, maxHP, false);
  }
  // After a refill curHP equals maxHP, so the hit that breaks the armour does not meet this
  // threshold or the pack's below.
  if (canSpeedup && curHP < 0.7f * maxHP) startRunning();

  // A badly hurt enemy sets the pack around it running.
  if (!isArmored && curHP < 0.5f * maxHP && run) {
    const dr::Vec3 at = transform().position();
    // The candidates come from the frame's snapshot, so the distance to each is measured again on
    // present positions.
    for (Enemy* e : tPackRush.in(w).near(w, *run, at, kPackRushRadius))
      if (glm::length(e->transform().position() - at) < kPackRushRadius) e->startRunning();
  }

  // A boss releases its three minion waves as its health falls.
  if (const KindRules* k = kindRules(type); k && k->bonusKind != 0 && run)
    if (Spawner* spawner = run->spawner.get()) {
      // Pointers to the flags let one loop serve the three waves. Each flag is cleared as its wave
      // is released, so a wave comes once, and a single heavy hit that passes several thresholds
      // releases their waves together.
      bool* pending[3] = {&firstWave, &secondWave, &thirdWave};
      for (int wave = 0; wave < 3; ++wave) {
        if (!*pending[wave] || curHP > kMinionWaveAt[wave] * maxHP) continue;
        *pending[wave] = false;
        for (int i = 0; i < k->waves[wave]; ++i) spawner->AddBonusEnemy(k->bonusKind);
      }
    }

  if (curHP > 0) return;
  Kill();
}

// A floating number over the enemy: presentation only, drawn from no random numbers, so runs
// with and without it play the same.
void Enemy::showDamage(float p, bool crit) {
  if (damageText.empty() || !DamageNumber::Shown(world()) || p <= 0 || object().pendingRemoval()) return;
  const dr::SceneObject* point = hitPoint.get();
  const dr::Vec3 at =
      (point ? point->transform().position() : transform().position()) + dr::Vec3(0, kDamageTextRise, 0);
  DamageNumber::Spawn(world(), damageText, at, p, crit);
}

// Calling it again while the enemy runs changes nothing; maxSpeed already carries the day factor
// from `SetPoint`.
void Enemy::startRunning() {
  run = true;
  if (auto* a = agent.get()) a->speed = maxSpeed;
}

void Enemy::playDeathSound() {
  // Picks one of the first two sounds. With fewer than two, nothing plays and no random number is
  // drawn.
  if (deathSounds.size() >= 2) play(deathSounds[static_cast<size_t>(world().random().index(2))]);
}

void Enemy::dropShield() {
  if (shieldPrefab.empty()) return;
  dr::World& w = world();
  const dr::TemplateFactory* f = w.templates().find(shieldPrefab);
  if (!f) return;
  // The debris keeps its template's own placement, offset by the enemy's.
  dr::Ref<dr::SceneObject> made;
  {
    dr::World::ConstructionScope scope(w);
    made = &(*f)(w);
    dr::Transform& t = made->transform();
    // A piece at (0, 1, 0) in its template, dropped by an enemy at (4, 0, 2), ends up at (4, 1,
    // 2). The angles are added axis by axis in the same way.
    t.setPosition(t.position() + transform().position());
    t.setEulerAngles(t.eulerAngles() + transform().eulerAngles());
  }
}

void Enemy::Kill() {
  if (!isAlive) return;
  dr::World& w = world();
  GM* run = gm ? gm.get() : GM::instance.get();
  Main* profile = main ? main.get() : Main::instance.get();
  Spawner* spawner = run ? run->spawner.get() : nullptr;

  if (run) {
    ++run->kills;
    if (Player* player = run->player.get()) player->RegenSpecial();
  }
  // Skin 10: a small chance that a kill restores the player's whole health.
  if (profile && run && profile->curSkin == 10 && w.random().value() < kSkin10HealChance) {
    // The step is the health still missing, so it has to be taken before `Heal` fills it.
    profile->ChallengeStep(14, std::min(run->maxHP - run->curHP, run->maxHP));
    run->Heal(run->maxHP);
  }
  // A snake bursts on the player it reached.
  if (type == 61) CheckHit();
  // A splitter leaves three snakes behind.
  if (type == 6 && spawner && !spawner->snake.empty()) {
    const dr::Vec3 at = transform().position();
    for (int i = 0; i < 3; ++i) {
      const dr::Vec3 offset(w.random().range(-1.5f, 1.5f), 0, w.random().range(-1.5f, 1.5f));
      if (dr::SceneObject* o = w.instantiate(spawner->snake, at + offset))
        if (auto* e = o->getComponent<Enemy>()) e->SetPoint(nullptr, spawner->curDay);
    }
  }
  const KindRules* k = kindRules(type);
  const bool boss = type == 100 || type == 200 || type == 300;
  if (profile) {
    if (boss) profile->ChallengeStep(15, 1);
    profile->ChallengeStep(1, 1);
    // Guns 1 to 6 count towards challenges 7 to 12; other guns have no step here.
    if (profile->curGun >= 1 && profile->curGun <= 6) profile->ChallengeStep(6 + profile->curGun, 1);
  }
  if (run && k && k->experience > 0) {
    // Stage 3 pays double and each point of s6Current adds 2%: an experience of 5 with s6Current
    // at 10 gives 6, or 12 on stage 3.
    const float map = run->curStage == 3 ? 2.0f : 1.0f;
    const float bonus = profile ? static_cast<float>(profile->s6Current) * 2.0f / 100.0f + 1.0f : 1.0f;
    run->tempXP += map * k->experience * bonus;
  }
  // Has to come before `Teardown`, because `ResetTarget` does nothing once isAlive is false.
  ResetTarget();
  drop(run, k);
  if (animated())
    if (auto* a = animator.get()) a->setTrigger(hDeads[static_cast<size_t>(w.random().index(2))]);
  playDeathSound();
  if (run && run->killHeal) {
    const int32_t p14 = profile && profile->powers.size() > 14 ? profile->powers[14] : 0;
    // Heals powers[14] + 1 points, but no more than is missing: with a value of 2 that is 3
    // points, or 1 if only 1 is missing.
    const float h = std::min(static_cast<float>(p14 + 1), run->maxHP - run->curHP);
    if (profile) profile->ChallengeStep(14, h);
    run->Heal(h);
  }
  if (run) run->ShakeScreen(1);
  Teardown();
  // The spawner is told last, when the enemy is already off the run's list.
  if (spawner) spawner->EnemyDied(type);
}

// Snakes and eggs leave nothing. Kinds with a gemsMax scatter that many gems or fewer within 2
// units on x and z; the rest leave a single gem or coin, and kind 3 may add its poison.
void Enemy::drop(const GM* run, const KindRules* k) {
  dr::World& w = world();
  const dr::SceneObject* point = hitPoint.get();
  const dr::Vec3 at = point ? point->transform().position() : transform().position();
  if (type == 61 || type == 201) return;
  if (k && k->gemsMax > 0) {
    const int gems = w.random().rangeInclusive(k->gemsMin, k->gemsMax);
    for (int i = 0; i < gems; ++i)
      w.instantiate(gemGO, at + dr::Vec3(w.random().range(-2, 2), 0, w.random().range(-2, 2)));
    return;
  }
  // gemRate is a percentage: at 25 about one drop in four is a gem. Without a run it is a coin.
  const bool gem = w.random().range(0, 100) < (run ? run->gemRate : 0);
  w.instantiate(gem ? gemGO : coinGO, at);
  if (type == 3 && !poison.empty()) w.instantiate(poison, transform().position());
}

// Ends the enemy's part in the run but leaves its object in the world, as the corpse that `update`
// sinks and removes.
void Enemy::Teardown() {
  if (EnemyHP* bar = enemyHP.get()) world().remove(bar->object());
  if (auto* vfx = deathVFX.get()) {
    vfx->play();
    // Detached so that the effect does not sink with the corpse; it is removed on its own after 2
    // seconds.
    vfx->transform().setParent(nullptr, true);
    world().remove(vfx->object(), 2.0f);
  }
  if (auto* h = head.get()) h->setActive(false);
  if (GM* run = gm ? gm.get() : GM::instance.get()) {
    auto& list = run->enemies;
    list.erase(std::remove(list.begin(), list.end(), dr::Ref<Enemy>(this)), list.end());
    PackRush::relisted(*this);
  }
  isAlive = false;
  curHP = 0;
  isDead = true;
  if (auto* a = agent.get()) a->setEnabled(false);
}

void Enemy::onDestroy() {
  // The bar left the enemy's hierarchy at placement, so it does not go with it on its own.
  if (EnemyHP* bar = enemyHP.get(); bar && !bar->object().pendingRemoval()) world().remove(bar->object());
  // After `Teardown` there is nothing left to erase; this matters for an enemy removed while still
  // alive.
  if (GM* run = gm ? gm.get() : GM::instance.get()) {
    auto& list = run->enemies;
    list.erase(std::remove(list.begin(), list.end(), dr::Ref<Enemy>(this)), list.end());
    PackRush::relisted(*this);
  }
}

// Measured once and then kept: -2 stands for not yet measured and -1 for an enemy without a hit
// point, so callers must expect a negative result.
float Enemy::hitPointReach() const {
  if (hitPointReach_ == -2) {
    const dr::SceneObject* h = hitPoint.get();
    hitPointReach_ = h ? glm::length(h->transform().position() - transform().position()) : -1;
  }
  return hitPointReach_;
}

void Enemy::faceTarget() {
  dr::SceneObject* t = target.get();
  if (!t) return;
  dr::Vec3 d = t->transform().position() - transform().position();
  // Dropping the height keeps the enemy upright, and the length test below avoids normalizing a
  // zero vector when both stand on one spot.
  d.y = 0;
  if (glm::dot(d, d) > 1e-8f) transform().setForward(glm::normalize(d));
}

void Enemy::setAgentStopped(bool stopped) {
  if (auto* a = agent.get()) a->isStopped = stopped;
}

void Enemy::setAgentDestination(const dr::Vec3& p) {
  if (auto* a = agent.get()) a->setDestination(p);
}

void Enemy::hashState(dr::StateHasher& h) const {
  h.add(type);
  h.add(transform().position());
  h.add(curHP);
  h.add(isAlive);
  // The countdowns are included because two runs can agree on place and health and still differ in
  // when the next shot or hatching comes.
  for (float timer : {shootCD, boss1ShootCD, deadTimer, eggTimer, knockPower}) h.add(timer);
}
