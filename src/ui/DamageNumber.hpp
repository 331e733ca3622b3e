#pragma once
// DamageNumber: the small number a hit shows over an enemy, in its normal look or, for a
// critical hit, larger and in the critical colour. It rides on a floating text (ShowText), which
// makes it rise and fade; this component only writes the number and picks the look.
//
// A frame shows at most kNewPerFrame new numbers: a piercing volley that strikes hundreds of
// enemies at once would pile up a heap nobody can read, so it shows the ones that matter,
// critical hits first, then the largest.
//
// Hooks: none. Enemy::Hit asks Spawn for a clone of its damage-number template.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldLocal.hpp"

#include <string>

class ShowText;
namespace dr {
class World;
}

class DamageNumber : public dr::Component {
public:
  // Damage numbers are shown unless this is set (tools and benchmarks) or the player's settings
  // turn them off.
  static inline dr::WorldValue<bool> switchedOff;
  // Whether hits in `world` show their numbers.
  static bool Shown(dr::World& world);

  // New numbers one frame shows, > 0.
  static constexpr int kNewPerFrame = 24;
  // Shows `damage` (> 0) from template `templ` at `at`. Past the frame's budget it takes the place
  // of the frame's weakest number if it outranks it (a critical hit over an ordinary one, then the
  // larger damage; a tie keeps the earlier), else it is not shown. Null when it is not shown.
  static DamageNumber* Spawn(dr::World& world, const std::string& templ, const dr::Vec3& at, float damage, bool crit);

  dr::Ref<ShowText> showText;            // preset: the floating text that carries the number
  dr::Color color{1, 1, 1, 1};           // preset: text colour of an ordinary hit
  dr::Color critColor{1, 0.8f, 0.1f, 1}; // preset: text colour of a critical hit
  float fontSize = 40;                   // preset: canvas units per em of an ordinary hit, > 0
  float critFontSize = 60;               // preset: the same for a critical hit, > 0

  // Writes `damage` (> 0) in the look of an ordinary or a critical hit; the text then fades to
  // that colour with no alpha.
  void Show(float damage, bool crit);
  // The number as shown: whole numbers from 1 up (rounded), one decimal below 1, "." as the
  // decimal point.
  static std::string Format(float damage);
};
