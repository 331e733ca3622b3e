// Slab storage: same-type objects side by side, freed slots reused, placement of a class's walked
// fields on a cache line, other sizes left to the heap, and several threads at once.
#include "platform/core/Slab.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace dr::test {
namespace {

uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

struct Item {
  virtual ~Item() = default;
  DR_SLAB_ALLOCATED(Item)
  char pad[100] = {};
};

// Bigger than its base: must not take or return one of the base's slots.
struct BigItem : Item {
  char more[300] = {};
};

// Used by one test only, so that its slab starts empty.
struct Fresh {
  DR_SLAB_ALLOCATED(Fresh)
  char bytes[100] = {};
};

struct Churned {
  DR_SLAB_ALLOCATED(Churned)
  char bytes[100] = {};
};

struct Led {
  DR_SLAB_ALLOCATED_AT(Led, 32)
  char bytes[200] = {};
};

TEST(Slab, HandsOutNeighbouringSlotsAndReusesAFreedOne) {
  if (!kSlabsOn) GTEST_SKIP() << "objects keep their own heap blocks in this build";
  std::vector<std::unique_ptr<Fresh>> items;
  for (int i = 0; i < 4; ++i) items.push_back(std::make_unique<Fresh>());
  // Fresh slots of a new run come one stride apart, in address order.
  const uintptr_t stride = addressOf(items[1].get()) - addressOf(items[0].get());
  EXPECT_GE(stride, sizeof(Fresh));
  EXPECT_EQ(stride % 64, 0u);
  EXPECT_EQ(addressOf(items[3].get()) - addressOf(items[2].get()), stride);
  const Fresh* freed = items[2].get();
  items[2].reset();
  EXPECT_EQ(std::make_unique<Fresh>().get(), freed);
}

TEST(Slab, RefillsFreedSlotsLowestFirstWhateverTheOrderTheyWereFreed) {
  if (!kSlabsOn) GTEST_SKIP() << "objects keep their own heap blocks in this build";
  std::vector<std::unique_ptr<Churned>> items;
  for (int i = 0; i < 8; ++i) items.push_back(std::make_unique<Churned>());
  std::vector<const Churned*> freed;
  for (int i : {5, 1, 7, 3}) {
    freed.push_back(items[static_cast<size_t>(i)].get());
    items[static_cast<size_t>(i)].reset();
  }
  std::sort(freed.begin(), freed.end());
  for (const Churned* expected : freed) {
    items.push_back(std::make_unique<Churned>());
    EXPECT_EQ(items.back().get(), expected);
  }
}

TEST(Slab, ADerivedClassOfAnotherSizeLeavesTheSlotsAlone) {
  if (!kSlabsOn) GTEST_SKIP() << "objects keep their own heap blocks in this build";
  auto b = std::make_unique<Item>();
  b.reset(); // b's slot is the next one handed out
  const void* next = nullptr;
  {
    auto probe = std::make_unique<Item>();
    next = probe.get();
  }
  std::unique_ptr<Item> big = std::make_unique<BigItem>();
  EXPECT_NE(static_cast<void*>(big.get()), next);
  big.reset(); // deleted through the base: back to the heap, not into the slab
  auto c = std::make_unique<Item>();
  EXPECT_EQ(static_cast<void*>(c.get()), next);
}

TEST(Slab, PlacesTheLeadByteOnALineStart) {
  if (!kSlabsOn) GTEST_SKIP() << "objects keep their own heap blocks in this build";
  std::vector<std::unique_ptr<Led>> v;
  for (int i = 0; i < 5; ++i) v.push_back(std::make_unique<Led>());
  for (const auto& p : v) EXPECT_EQ((addressOf(p.get()) + 32) % 64, 0u);
}

TEST(Slab, SceneObjectHasItsTransformOnOneCacheLine) {
  if (!kSlabsOn) GTEST_SKIP() << "objects keep their own heap blocks in this build";
  World world;
  for (int i = 0; i < 3; ++i) {
    const Transform& t = world.createObject("o").transform();
    EXPECT_EQ(addressOf(&t) / 64, (addressOf(&t) + sizeof(Transform) - 1) / 64);
  }
}

TEST(Slab, ThreadsNeverShareASlot) {
  constexpr int kEach = 2000;
  std::vector<std::vector<std::unique_ptr<Item>>> made(4);
  std::vector<std::thread> threads;
  for (auto& mine : made)
    threads.emplace_back([&mine] {
      for (int i = 0; i < kEach; ++i) {
        mine.push_back(std::make_unique<Item>());
        if (i % 3 == 0) mine.pop_back(); // frees as well, so the free list is shared both ways
      }
    });
  for (auto& t : threads) t.join();
  std::set<const Item*> seen;
  size_t total = 0;
  for (const auto& mine : made)
    for (const auto& p : mine) {
      seen.insert(p.get());
      ++total;
    }
  EXPECT_EQ(seen.size(), total);
}

} // namespace
} // namespace dr::test
