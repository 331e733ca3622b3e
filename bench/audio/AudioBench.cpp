// Start-up synthesis of the sound bank, the mixing cost per audio buffer, and the per-frame
// cost of keeping many sources' clocks.
#include "platform/audio/AudioRenderer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/World.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The whole bank, as made at start-up (two workers).
void BM_SynthesiseSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = dr::SoundBank::synthesiseAll();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One 512-frame buffer (what one audio callback mixes, ~11.6 ms of sound) with N voices, at a
// "MasterPitch" that is not 1 so every voice resamples.
void BM_MixBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  dr::AudioRenderer renderer({44100, 64, 64});
  std::vector<dr::AudioCommand> commands;
  dr::AudioCommand m;
  m.kind = dr::AudioCommand::Kind::Mixer;
  m.masterPitch = 0.7f;
  commands.push_back(m);
  for (int i = 0; i < voices; ++i) {
    dr::AudioCommand c;
    c.kind = dr::AudioCommand::Kind::Play;
    c.owner = c.voice = static_cast<uint32_t>(i + 1);
    c.clip = dr::SoundBank::get(i % 2 ? "flame_loop" : "music_gameplay");
    c.loop = true;
    c.volume = 0.05f;
    commands.push_back(std::move(c));
  }
  renderer.submit(commands);
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    renderer.render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// One headless frame with N playing sources (the audio system's share of the frame).
void BM_SourceClocks(benchmark::State& state) {
  dr::World world;
  auto clip = dr::SoundBank::get("explosion");
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = world.createObject("speaker").addComponent<dr::AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.play();
  }
  for (auto _ : state) world.step(1.0f / 60.0f);
}
BENCHMARK(BM_SourceClocks)->Arg(10)->Arg(1000);

} // namespace
