#pragma once
// What enemies leave in the world: the ranged zombie's straight spit, the second boss's mortar
// shell with the red mark where it will land and its burst, the first boss's laser, the
// poisoner's puddle, and the health bar each enemy template carries.
// The spit is a glowing green gob with a dripping trail; the shell a purple ball trailing
// sparks; the mark a pulsing red disc as wide as the burst's reach with a blinking centre; the
// laser a hot red ribbon that swells and thins; the puddle a green pool that bubbles and dries up.
#include "platform/core/Math.hpp"

namespace dr {
class SceneObject;
class World;
} // namespace dr
class Enemy;

namespace scenes {

inline constexpr const char* kEnemyBulletTemplate = "enemyBullet";   // EnemyBullet
inline constexpr const char* kMortarShellTemplate = "mortarShell";   // SkyBullet
inline constexpr const char* kMortarMarkTemplate = "mortarMark";     // the landing mark
inline constexpr const char* kMortarBlastTemplate = "mortarBlast";   // the shell's burst
inline constexpr const char* kBossLaserTemplate = "bossLaser";       // Boss1Bullet
inline constexpr const char* kPoisonPuddleTemplate = "poisonPuddle"; // Poison

// The laser's volume lives on its own layer, which meets only the player's body.
inline constexpr int kEnemyShotLayer = 11;

// The template an enemy kind's `skyBullet` names (empty for kinds that fire nothing).
const char* shotTemplateFor(int type);

// Registers every template above in `world`, and keeps the laser's layer away from enemies.
void registerEnemyShotTemplates(dr::World& world);

// Adds the floating health bar to an enemy template: a child of `root`, hidden, linked to
// `enemy`, floating `height` units over the enemy's position. Its size follows `root`'s scale.
void addEnemyHealthBar(dr::World& world, dr::SceneObject& root, Enemy& enemy, float height);

} // namespace scenes
