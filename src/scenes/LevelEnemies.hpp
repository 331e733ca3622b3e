#pragma once
// The enemy templates of a map: its four regular kinds, its boss, the snake and the egg, each
// a toy-like body of mesh parts with its animation controller, navigation agent and effects.
#include "platform/core/World.hpp"
#include "scenes/LevelTuning.hpp"

#include <memory>

namespace dr {
class AnimatorController;
}

namespace scenes {

// Registers the templates of `layout` (named after their tuning entries).
void registerEnemyTemplates(dr::World& world, const MapLayout& layout);

// Controllers. Walking kinds: "Emerge" (ends with "ShowEnd"), "Walk", "Run", "Attack" ("StopAgent",
// "Swing", "CheckHit", "AgentMove"), "Idle", "Dead1"/"Dead2", a "Flinch" layer on "hit"; ranged
// kinds add "Range" ("StopAgent", "Shoot", "AgentMove") after the trigger "range".
std::shared_ptr<const dr::AnimatorController> walkerController(bool ranged);
// The second boss: emerges, then strides and fires from its own clip ("Shoot").
std::shared_ptr<const dr::AnimatorController> broodController();
// Snakes slither; eggs wobble. Neither has parameters.
std::shared_ptr<const dr::AnimatorController> snakeController();
std::shared_ptr<const dr::AnimatorController> eggController();

// The title scene's strolling zombie: a plain zombie's body that walks ahead at
// kMenuZombieSpeed (MenuStride) with its walk's phase picked at random ("Offset", MenuZombie), and
// a trigger volume that meets the scene's edge volumes. The scene places it and sets its startPos.
inline constexpr const char* kMenuZombieTemplate = "MenuZombie";
inline constexpr float kMenuZombieSpeed = 1.1f; // units per second, the walk's stride pace
void registerMenuZombieTemplate(dr::World& world);
std::shared_ptr<const dr::AnimatorController> menuZombieController();

} // namespace scenes
