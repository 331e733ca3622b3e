#pragma once
// ShadowMap: the directional light's depth texture, compared in hardware (sampler2DShadow with
// linear filtering gives each tap a 2 x 2 percentage-closer filter). Remade when its size changes.
// Lookups outside the map read as lit.
#include <epoxy/gl.h>

namespace dr {

class ShadowMap {
public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool ensure(int size);
  // Binds the map cleared to the far depth, with the casters kept off its outermost texels;
  // endWriting lifts that limit.
  void beginWriting() const;
  void endWriting() const;
  void bindTexture(int unit) const;
  int size() const { return size_; }

private:
  void release();
  int size_ = 0;
  GLuint fbo_ = 0, tex_ = 0;
};

} // namespace dr
