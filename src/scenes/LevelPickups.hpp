#pragma once
// What a fight leaves lying about and what it shows: the coin, the gem, the reward chest, the
// shield an armoured enemy drops, a hit's floating damage number, and the death burst every
// enemy body carries. Pickups show their worth with the HUD's floating text ("FloatingText",
// built with the HUD).
#include "platform/core/Math.hpp"
#include "platform/core/World.hpp"

#include <memory>

namespace dr {
class AnimatorController;
class ParticleSystem;
class SceneObject;
} // namespace dr

namespace scenes {

// Template names.
inline constexpr const char* kCoinTemplate = "Coin";
inline constexpr const char* kGemTemplate = "Gem";
inline constexpr const char* kChestTemplate = "RewardChest";
inline constexpr const char* kShieldDebrisTemplate = "ShieldDebris";
inline constexpr const char* kDamageNumberTemplate = "DamageNumber";
inline constexpr const char* kPickupTextTemplate = "FloatingText";

// Registers the coin, gem, chest, shield-debris and damage-number templates.
void registerPickupTemplates(dr::World& world);

// The burst an enemy's body scatters when it dies (its `deathVFX`): a fountain of gore in
// `color`, darkening as it falls, from `at` in the enemy's own space. `scale` sizes it to the body.
dr::ParticleSystem& addDeathBurst(dr::World& world, dr::SceneObject& enemy, dr::Vec3 at, dr::Color color, float scale);
// The gore of flesh-and-blood enemies: a dark red that reads on every map's ground.
inline constexpr dr::Color kGoreColor{0.62f, 0.07f, 0.05f, 1};

// The chest's controller: "Fall" (the drop, with "Smoke" as it hits the ground and "Land" once it
// has settled), "Idle", and "Open" after the trigger "open" (the lid swings up).
std::shared_ptr<const dr::AnimatorController> chestController();

} // namespace scenes
