#pragma once
// Material: how a renderer's surface looks. A base colour plus float and colour properties by
// name ("_Emission" adds light of its own, "_Step" and "_EdgeColor" drive the screen wipe).
// Property names map to stable integer ids (propertyToId) so hot code can look them up without
// hashing strings.
//
// Renderers share a material until game code asks for its own copy (MeshRenderer::material()),
// so flashing one enemy never flashes the rest of the horde.
#include "platform/core/Math.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace dr {

enum class ShaderKind {
  Lit,      // lit by the directional and ambient light, shadowed, fogged
  Unlit,    // plain colour (plus emission), fogged
  Additive, // unlit, added to what is behind (glows, beams)
  Wipe,     // the full-screen scene wipe; reads "_Step"
};

class Material {
public:
  Material() = default;
  explicit Material(Color c, ShaderKind s = ShaderKind::Lit) : color(c), shader(s) {}

  Color color{1, 1, 1, 1}; // base colour; alpha < 1 draws blended after the opaque pass
  ShaderKind shader = ShaderKind::Lit;

  // A stable id for a property name (32-bit FNV-1a); compute it once and keep it.
  static int propertyToId(std::string_view name);

  void setFloat(std::string_view name, float v) { setFloat(propertyToId(name), v); }
  void setFloat(int id, float v);
  // The property's value, or `fallback` when it was never set.
  float getFloat(std::string_view name, float fallback = 0) const { return getFloat(propertyToId(name), fallback); }
  float getFloat(int id, float fallback = 0) const;
  bool hasFloat(int id) const;

  void setColor(std::string_view name, Color c) { setColor(propertyToId(name), c); }
  void setColor(int id, Color c);
  Color getColor(std::string_view name, Color fallback = {0, 0, 0, 0}) const {
    return getColor(propertyToId(name), fallback);
  }
  Color getColor(int id, Color fallback = {0, 0, 0, 0}) const;
  bool hasColor(int id) const;

  // "_Emission" as an rgb colour (black when unset); the renderer adds it after lighting.
  Color emission() const;

private:
  std::vector<std::pair<int, float>> floats_;
  std::vector<std::pair<int, Color>> colors_;
};

} // namespace dr
