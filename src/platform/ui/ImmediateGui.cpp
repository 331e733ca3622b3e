/*
 * Stamps each label with the world's current frame count and queues it on the world's UiSystem.
 */
#include "platform/ui/ImmediateGui.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/UiSystem.hpp"

namespace dr::ui {

void label(World& world, const Rect& screenRect, std::string text, const LabelStyle& style) {
  world.systemOrAdd<UiSystem>().addLabel(world.time().frameCount, {screenRect, std::move(text), style});
}

} // namespace dr::ui
