/*
 * Scales the core line's width from its beam's, when both exist.
 */
#include "enemies/BeamCore.hpp"

#include "platform/gfx/model/LineRenderer.hpp"

void BeamCore::lateUpdate() {
  const dr::LineRenderer* b = beam.get();
  dr::LineRenderer* c = core.get();
  if (b && c) c->widthMultiplier = b->widthMultiplier * share;
}
