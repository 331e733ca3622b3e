/*
 * Keeps float and colour properties in two separate lists searched from the front by id, so one id
 * can hold a value in each. Setting overwrites an existing entry, which keeps ids unique within a
 * list.
 */
#include "platform/gfx/model/Material.hpp"

#include <cstdint>

namespace dr {

int Material::propertyToId(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // The id may be negative; it is only compared for equality. Names with equal hashes would share
  // one entry.
  return static_cast<int>(h);
}

void Material::setFloat(int id, float v) {
  for (auto& [k, x] : floats_)
    if (k == id) {
      x = v;
      return;
    }
  floats_.emplace_back(id, v);
}

float Material::getFloat(int id, float fallback) const {
  for (auto& [k, x] : floats_)
    if (k == id) return x;
  return fallback;
}

bool Material::hasFloat(int id) const {
  for (auto& [k, x] : floats_)
    if (k == id) return true;
  return false;
}

void Material::setColor(int id, Color c) {
  for (auto& [k, x] : colors_)
    if (k == id) {
      x = c;
      return;
    }
  colors_.emplace_back(id, c);
}

Color Material::getColor(int id, Color fallback) const {
  for (auto& [k, x] : colors_)
    if (k == id) return x;
  return fallback;
}

bool Material::hasColor(int id) const {
  for (auto& [k, x] : colors_)
    if (k == id) return true;
  return false;
}

Color Material::emission() const {
  // The name is hashed on the first call only, as this is asked for repeatedly while drawing.
  static const int kEmission = propertyToId("_Emission");
  return getColor(kEmission, {0, 0, 0, 0});
}

} // namespace dr
