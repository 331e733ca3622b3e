#pragma once
// SettingsEffects: where the player's settings (dr::Settings, kept by the app's storage) meet the
// game. Components read the settings they obey through Of() when they act (the shake's strength,
// whether damage numbers show, the palette); Apply() puts those that live in engine state in
// place: the UI scale on the canvases, the master volume on the mixer and the analytics switch on
// the services. The options panel
// calls Apply at its start and after every change.
//
// The colour-safe palette keeps clear of red against green: the hit flash and the player's bar
// turn blue, the low-health pulse and the enemies' bars orange (their trailing fill stays white).
#include "platform/core/Math.hpp"

namespace dr {
struct Settings;
class SettingsStore;
class World;
} // namespace dr

class SettingsEffects {
public:
  static constexpr dr::Color kSafeHitFlash{0.15f, 0.45f, 1, 1};  // the hit's full-screen wash (alpha as preset)
  static constexpr dr::Color kSafeLowPulse{1, 0.62f, 0.1f, 1};   // the hit points' text while health is low
  static constexpr dr::Color kSafePlayerBar{0.22f, 0.58f, 1, 1}; // the hit-point bar's fill
  static constexpr dr::Color kSafeEnemyBar{1, 0.58f, 0.08f, 1};  // an enemy bar's health fill

  // The world's settings, from its storage (a world made without one gets the memory-only
  // storage, with the defaults).
  static const dr::Settings& Of(dr::World& world);
  static dr::SettingsStore& Store(dr::World& world);
  // The UI scale onto the world's canvases, the master volume onto its mixer, analytics on or off.
  static void Apply(dr::World& world);
  // A master volume in percent as the mixer's decibels: 100 is 0 dB, 50 half the amplitude, 0 silent.
  static float VolumeDb(int percent);
  // Fraction of the game's shake that the player keeps, 0..1.
  static float ShakeScale(dr::World& world);
  static bool ColourSafe(dr::World& world);
  // `preset` in the colour-safe `safe` hue (alpha kept) when the palette is on.
  static dr::Color Pick(dr::World& world, dr::Color preset, dr::Color safe);
};
