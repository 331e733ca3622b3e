/*
 * Translates stored settings into what the engine works with: percentages become factors or
 * decibels, and a switch becomes a choice of colour. ShakeScale and ColourSafe read the store on
 * each call, while Apply pushes values out and has to run again after a change.
 */
#include "ui/SettingsEffects.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

const dr::Settings& SettingsEffects::Of(dr::World& world) { return Store(world).values(); }

dr::SettingsStore& SettingsEffects::Store(dr::World& world) { return world.systemOrAdd<dr::AppStorage>().settings(); }

void SettingsEffects::Apply(dr::World& world) {
  const dr::Settings& s = Of(world);
  dr::CanvasRegistry::of(world).setUiScale(static_cast<float>(s.uiScale) / 100.0f);
  // Audio and services are optional: a world without them skips that setting.
  if (dr::AudioSystem* audio = world.system<dr::AudioSystem>())
    audio->mixer().setFloat("MasterVolume", VolumeDb(s.masterVolume));
  if (dr::Services* services = world.system<dr::Services>()) services->setAnalyticsEnabled(s.analytics);
}

float SettingsEffects::VolumeDb(int percent) {
  if (percent <= 0) return dr::AudioMixer::minDb;
  // 25 percent gives 20 x log10(0.25), about -12 dB. Zero is handled above because its logarithm
  // is minus infinity.
  return 20.0f * std::log10(static_cast<float>(std::min(percent, 100)) / 100.0f);
}

float SettingsEffects::ShakeScale(dr::World& world) {
  return static_cast<float>(std::clamp(Of(world).screenShake, 0, 100)) / 100.0f;
}

bool SettingsEffects::ColourSafe(dr::World& world) { return Of(world).colourSafe; }

dr::Color SettingsEffects::Pick(dr::World& world, dr::Color preset, dr::Color safe) {
  return ColourSafe(world) ? dr::Color{safe.r, safe.g, safe.b, preset.a} : preset;
}
