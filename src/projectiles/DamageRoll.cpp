#include "projectiles/DamageRoll.hpp"

#include "platform/core/Random.hpp"
#include "run/GM.hpp"

#include <algorithm>

namespace {

float power(const std::vector<int32_t>& powers, size_t i) {
  return i < powers.size() ? static_cast<float>(powers[i]) : 0.0f;
}

} // namespace

bool DamageRoll::CallsRocket(const GM& gm, bool launcherSpecial, dr::Random& rng) {
  if (launcherSpecial) return true;
  return gm.canRocket && rng.value() <= gm.rocketChance;
}

DamageRoll DamageRoll::Roll(const GM& gm, const std::vector<int32_t>& powers, float distance, bool smgSpecial,
                            dr::Random& rng) {
  float a = gm.damage * gm.moreDamage;
  if (gm.canLowHP && gm.lowHP) a *= (power(powers, 16) + 50) / 100 + 1;
  // Each extra bullet spreads the same damage over more projectiles.
  if (gm.extraBullet1) a /= (30 - power(powers, 0)) / 100 + 1;
  if (gm.extraBullet2) a /= (30 - power(powers, 18)) / 100 + 1;
  if (gm.distanceDamage) a *= std::min(distance / kFullDistance, 1.0f) * (power(powers, 20) + 50) / 100 + 1;

  float chance = gm.critChange;
  if (gm.fullCrit && gm.fullSpecial) chance += (power(powers, 23) + 25) / 100;
  // The draw is made even when the SMG's special already makes the hit critical.
  const float r = rng.value();
  DamageRoll out;
  out.crit = r < chance || smgSpecial;
  if (out.crit) a *= gm.critDamage;
  out.damage = a;
  return out;
}
