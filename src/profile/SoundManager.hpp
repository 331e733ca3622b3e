#pragma once
// SoundManager: the shared audio sources of the game, all preset on the profile's object so
// that every scene plays through the same ones. It only holds references; the mixer is the audio
// system's, with the exposed parameters "SoundVolume" and "MusicVolume".
//
// Hooks: none. Read by whoever plays a sound (a missing source plays nothing).
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

class SoundManager : public dr::Component {
public:
  dr::AudioMixer* mixer = nullptr;       // preset: the audio system's mixer (not owned)
  dr::Ref<dr::AudioSource> gameplay;     // music of a run
  dr::Ref<dr::AudioSource> menu;         // music of the menus
  dr::Ref<dr::AudioSource> show;         // upgrade cards appear; a challenge pop-up shows
  dr::Ref<dr::AudioSource> whoosh;       // the reward chest is spawned
  dr::Ref<dr::AudioSource> metal;        // the chest lands
  dr::Ref<dr::AudioSource> open;         // the chest opens
  dr::Ref<dr::AudioSource> over;         // the pointer enters an upgrade card
  dr::Ref<dr::AudioSource> select;       // an upgrade card is clicked
  dr::Ref<dr::AudioSource> showUI;       // a day banner starts
  dr::Ref<dr::AudioSource> swing;        // an enemy swings
  dr::Ref<dr::AudioSource> hit;          // the player is hit
  dr::Ref<dr::AudioSource> crit;         // a critical hit
  dr::Ref<dr::AudioSource> rocketWhoosh; // a rocket is launched
  dr::Ref<dr::AudioSource> explosion;    // an explosion
  dr::Ref<dr::AudioSource> coin;         // a coin or gem is collected (one of two at random)
  dr::Ref<dr::AudioSource> coin2;
  dr::Ref<dr::AudioSource> click; // any menu or options button
  dr::Ref<dr::AudioSource> text;  // a purchase in the menus

  // Plays a source from its start when it is set.
  static void Play(const dr::Ref<dr::AudioSource>& source) {
    if (auto* s = source.get()) s->play();
  }
  static void Stop(const dr::Ref<dr::AudioSource>& source) {
    if (auto* s = source.get()) s->stop();
  }
};
