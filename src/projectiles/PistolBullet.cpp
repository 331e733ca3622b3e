#include "projectiles/PistolBullet.hpp"
#include "platform/core/StateHash.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "projectiles/EffectPool.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"

#include <algorithm>

namespace {

// An effect cloned from `templ` with the bullet's rotation and removed `life` seconds later; nothing for an empty name.
void effect(dr::World& w, const std::string& templ, const dr::Vec3& at, const dr::Quat& rotation, float life) {
  if (templ.empty()) return;
  if (dr::SceneObject* fx = w.instantiate(templ, at, rotation)) w.remove(*fx, life);
}

} // namespace

void PistolBullet::start() {
  main = Main::instance;
  gm = GM::instance;
  dr::World& w = world();
  if (const GM* run = gm.get()) {
    speed *= run->bulletSpeed;
    pierce = w.random().value() < run->pierceChance;
  }
  switch (type) {
  case 6:
    range = kGrenadeRange;
    break;
  case 2:
    range = kPelletRange;
    canExplode = true;
    break;
  case 1:
    range = kPlainRange;
    break;
  default:
    break; // range 0: flies and strikes nothing
  }
  // The gun removes its bullets 2 s after the spawn; this holds for a bullet cloned elsewhere too.
  w.remove(object(), kLifetime);
}

void PistolBullet::CreateRocket(const dr::Vec3& p) {
  strikes::SpawnAsTemplate(world(), rocket, p + strikes::kRocketOffset);
}

void PistolBullet::update() {
  dr::World& w = world();
  if (!isAlive) {
    w.remove(object());
    return;
  }
  if (object().pendingRemoval()) return; // removed this frame: it strikes nothing more
  dr::Transform& t = transform();
  t.translate(t.forward() * (speed * w.time().deltaTime), dr::Space::World);
  if (strikes::OutOfPlay(t.position())) {
    isAlive = false;
    w.remove(object());
    return;
  }
  GM* run = gm.get();
  if (!run || range <= 0) return;

  const dr::Vec3 at = t.position();
  for (const dr::Ref<Enemy>& ref : strikes::Near(run, strikes::Aim::HitPoint, at, range)) {
    Enemy* e = ref.get();
    if (!strikes::Strikable(e) || !strikes::Within(*e, strikes::Aim::HitPoint, at, range)) continue;
    // Still inside an enemy it has struck: nothing else this frame.
    if (std::find(pEnemies.begin(), pEnemies.end(), ref) != pEnemies.end()) return;
    if (!strike(*e, *run)) return;
  }
}

bool PistolBullet::strike(Enemy& e, GM& run) {
  dr::World& w = world();
  const Main* P = main.get();
  dr::Transform& t = transform();
  const dr::Vec3 at = t.position();

  const bool launcherSpecial = P && P->curGun == 6 && strikes::SpecialActive(&run);
  if (DamageRoll::CallsRocket(run, launcherSpecial, w.random())) {
    dr::Vec3 point;
    if (strikes::PointOf(e, strikes::Aim::HitPoint, point)) CreateRocket(point);
  }
  if (pierce) pEnemies.emplace_back(&e);
  const DamageRoll roll = strikes::Roll(w, run, P, e, true);

  if (type == 6)
    strikes::Blast(&run, strikes::Aim::HitPoint, at, kGrenadeBlast, roll.damage, roll.crit);
  else
    strikes::Hit(e, roll.damage, roll.crit);

  if (canExplode) {
    // With the special every pellet bursts; otherwise only the Shotgun in skin 6, by chance, and a
    // piercing pellet that did not burst rolls again at its next strike.
    const bool bursts = strikes::SpecialActive(&run) ||
                        (P && P->curGun == 2 && P->curSkin == 6 && w.random().rangeInclusive(0, 99) <= kFireChance);
    if (bursts) {
      canExplode = false;
      dr::Random& rng = w.random();
      const float x = rng.range(-kFireJitter, kFireJitter);
      const float y = rng.range(-kFireJitter, kFireJitter);
      const float z = rng.range(-kFireJitter, kFireJitter);
      if (dr::SceneObject* fx = strikes::SpawnAsTemplate(w, fireExplosion, at + dr::Vec3(x, y, z)))
        w.remove(*fx, kFireLife);
      strikes::Blast(&run, strikes::Aim::HitPoint, at, kFireBurst, roll.damage / kFireDivisor, roll.crit);
    }
  }

  if (type == 6) {
    effect(w, hit, at + t.forward() * kBlastAhead, t.rotation(), kBlastLife);
    strikes::PlayExplosion(P);
  } else {
    EffectPool::Show(w, hit, at, t.rotation(), kHitLife); // hundreds in a volley: reused, not remade
  }

  if (pierce) return true;
  isAlive = false; // removed at its next frame tick
  return false;
}

void PistolBullet::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(isAlive);
  h.add(pierce);
  h.add(canExplode);
}
