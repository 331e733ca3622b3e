#pragma once
// The character of the three maps. The "Player" template builds it: a low-poly body that walks
// by the "forward" / "turn" blend at the pace of "moveSpeed" and falls on "death", eleven heads
// (one per skin, shown by the Player), six guns held with both hands (shown by the IKHandler),
// each on its own controller with a GunTrigger, its muzzles and (the Flamethrower) three flames
// with their hit volumes, and the aiming pivot as a separate root object. The guns' shot-sound
// templates are registered with it. Tuning: PlayerTable.hpp.
#include "platform/anim/AnimatorController.hpp"

#include <array>
#include <memory>
#include <vector>

namespace dr {
class Animator;
class SceneObject;
class World;
} // namespace dr

namespace scenes {

inline constexpr const char* kPlayerTemplate = "Player";

// The character's looks without its game: the body on `root` with its controller, the eleven
// heads (hidden), the six guns (hidden; each with its own controller) and the IKHandler that puts
// the hands on the profile's gun. The "Player" template and the upgrades screen's preview share it.
struct CharacterModel {
  dr::Animator& body;
  std::vector<dr::SceneObject*> heads;    // skin 1..11, entry skin - 1
  std::array<dr::SceneObject*, 6> guns{}; // the guns' models, entry gun id - 1 (gun 1 holds both pistols)
  std::array<dr::Animator*, 6> gunAnimators{};
};
CharacterModel buildCharacterModel(dr::World& w, dr::SceneObject& root,
                                   std::shared_ptr<const dr::AnimatorController> body);

// Registers the "Player" template and the shot-sound templates of kGunTable.
void registerPlayerTemplates(dr::World& world);

// The body's controller: "forward", "turn", "moveSpeed" (the walk's pace), "death".
std::shared_ptr<const dr::AnimatorController> playerBodyController();
// Gun `gun`'s (1..6) controller: "fire", "special", "dual", "fireRate" (the firing speed).
std::shared_ptr<const dr::AnimatorController> gunController(int gun);

} // namespace scenes
