// The sound-card path through SDL, with SDL's own headless drivers: a device that opens and
// closes cleanly while sources play, and no device at all, which must leave the game running
// silent.
#include "Signals.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace dr::test {
namespace {

struct Driver {
  explicit Driver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~Driver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDevice, OpensPlaysAndClosesOnTheNullDriver) {
  Driver driver("dummy");
  World world;
  auto& music = world.createObject("music").addComponent<AudioSource>();
  music.clip = constantClip(0.1f, 44100, 44100);
  music.loop = true;
  music.play();
  ASSERT_TRUE(openAudioDevice(world));
  EXPECT_TRUE(openAudioDevice(world)); // already open
  ASSERT_NE(world.system<AudioSystem>()->output(), nullptr);
  EXPECT_EQ(std::string(world.system<AudioSystem>()->output()->name()), "dummy");
  for (int f = 0; f < 10; ++f) world.step(1.0f / 60.0f);
  EXPECT_TRUE(music.isPlaying());
  closeAudioDevice(world);
  EXPECT_EQ(world.system<AudioSystem>()->output(), nullptr);
  EXPECT_TRUE(openAudioDevice(world)); // and again; the world closes it at the end
}

TEST(AudioDevice, NoDeviceMeansSilenceNotFailure) {
  Driver driver("no-such-driver");
  World world;
  EXPECT_FALSE(openAudioDevice(world));
  EXPECT_EQ(world.system<AudioSystem>()->output(), nullptr);
  auto& s = world.createObject("speaker").addComponent<AudioSource>();
  s.clip = silentClip(0.1);
  s.play();
  int frames = 0;
  while (s.isPlaying() && frames < 100) world.step(1.0f / 60.0f), ++frames;
  EXPECT_LE(frames, 8); // the clock still runs without a device
}

} // namespace
} // namespace dr::test
