#pragma once
// The player as enemy shots and hazards see it. Shots keep no link to the enemy that fired them,
// so a shot outlives its shooter; a shot whose player is gone or dead has nothing left to hit and
// disappears.
namespace dr {
class SceneObject;
class World;
} // namespace dr
class GM;
class Main;

namespace shots {

// The player's scene object (tagged "Player"), or null.
dr::SceneObject* FindPlayer(dr::World& world);
// True when there is no player to hit: no object, a Player component that has died, or a run
// whose death stop has begun.
bool PlayerDown(const dr::SceneObject* player, const GM* run);
// Plays one of the profile's shared sounds (nothing without a profile or its sound manager).
enum class Sound { Hit, Explosion };
void PlaySound(const Main* profile, Sound which);

} // namespace shots
