#pragma once
// What every player projectile does to enemies, in one place: the walk over the run's enemy list,
// the guarded hit request, the blast around a point, the rocket call and the damage roll as the
// world sees them (the player's special, the player's position, the crit sound).
//
// Walks: Enemy::Hit removes a killed enemy from GM::enemies at once, so a walk takes its list
// (Near) when it begins and considers the enemies listed then. An enemy that died or was removed
// since is passed over: it is no longer one of the run's enemies.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "projectiles/DamageRoll.hpp"

#include <string>
#include <vector>

namespace dr {
class SceneObject;
class World;
} // namespace dr

class Enemy;
class GM;
class Main;

namespace strikes {

// The offset from a struck enemy's hitPoint at which a called rocket appears, units. A rocket
// flies along its own up axis, which its template turns to (10.1, -17.11, 0): it lands there.
inline constexpr dr::Vec3 kRocketOffset{-10.1f, 17.11f, 0};
// A projectile this far from the origin on any axis has left the map, units.
inline constexpr float kPlayLimit = 250;

// Whether `e` can still be struck: it exists, it is not removed this frame and it is alive.
bool Strikable(const Enemy* e);
// Enemy::Hit, guarded: nothing for an enemy removed this frame, nor for a damage that is not a
// finite number >= 0.
void Hit(Enemy& e, float p, bool crit);

// Which point of an enemy a blast measures to.
enum class Aim { HitPoint, Position };
// Where `e`'s point is; false when the enemy has no such point or it is not finite.
bool PointOf(const Enemy& e, Aim aim, dr::Vec3& out);
// Whether `e`'s point is within `r` of `at` (strictly closer than r).
bool Within(const Enemy& e, Aim aim, const dr::Vec3& at, float r);
// The enemies listed now that may be within `r` of `at` (Within says which are), in list order:
// a walk's list, from the frame's ground grid where one serves (EnemyGrid.hpp), else all of them.
std::vector<dr::Ref<Enemy>> Near(const GM* gm, Aim aim, const dr::Vec3& at, float r);
// Hit(p, crit) on every enemy listed now whose point is within `r` of `at`, in list order.
void Blast(const GM* gm, Aim aim, const dr::Vec3& at, float r, float p, bool crit);

// Whether a projectile at `p` is out of play: off the map, or not a position at all.
bool OutOfPlay(const dr::Vec3& p);
// Whether the player's special ability runs.
bool SpecialActive(const GM* gm);

// Clones `templ` at `at` with the template's own rotation; null for an empty or unknown name.
dr::SceneObject* SpawnAsTemplate(dr::World& w, const std::string& templ, const dr::Vec3& at);

// The rocket call of a strike on `e` (the roll's first step): spawns `rocket` above the enemy's
// hitPoint when the strike calls one. `bullet`: a bullet, which always calls one while the
// Launcher's special runs.
void CallRocket(dr::World& w, const GM& gm, const Main* P, const std::string& rocket, const Enemy& e, bool bullet);
// The rest of the roll for `e`, and the profile's crit sound on a critical hit. `bullet`: a bullet,
// which is always critical while the SMG's special runs.
DamageRoll Roll(dr::World& w, const GM& gm, const Main* P, const Enemy& e, bool bullet);
// A whole strike of the beam or a flame on `e`: the rocket call, the roll and the hit.
void Strike(dr::World& w, const GM& gm, const Main* P, const std::string& rocket, Enemy& e);

// The profile's sound holder's `explosion` and `rocketWhoosh`; nothing without a profile.
void PlayExplosion(const Main* P);
void PlayRocketWhoosh(const Main* P);

} // namespace strikes
