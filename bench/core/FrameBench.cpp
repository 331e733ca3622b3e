// Frame cost of the engine core with many objects: idle ones (no ticks), ticking ones that move
// every frame, and churn (objects made and removed each frame, as bullets are).
#include "platform/core/World.hpp"

#include <benchmark/benchmark.h>

namespace {

class Mover : public dr::Component {
protected:
  void update() override {
    auto& t = transform();
    t.localPosition += dr::Vec3(1, 0, 0.5f) * world().time().deltaTime;
  }
};

class Idle : public dr::Component {};

void BM_FrameIdleObjects(benchmark::State& state) {
  dr::World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("o").addComponent<Idle>();
  for (auto _ : state) world.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameTickingObjects(benchmark::State& state) {
  dr::World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("o").addComponent<Mover>();
  for (auto _ : state) world.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameTickingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithChurn(benchmark::State& state) {
  dr::World world;
  for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Mover>();
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      auto& o = world.createObject("bullet");
      o.addComponent<Mover>();
      world.remove(o, 0.5f);
    }
    world.step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWithChurn)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
