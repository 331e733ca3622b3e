// The state hash: components that play add their values in the world's object order, the rest
// add nothing; -0 and 0 are one state; values cannot slide from one component to the next.
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dr::test {
namespace {

class Mover : public Component {
public:
  std::vector<float> values{0};
  void hashState(StateHasher& h) const override {
    h.add(transform().position());
    for (float v : values) h.add(v);
  }
};

// Plays with plain numbers only.
class Counter : public Component {
public:
  std::vector<float> values;
  void hashState(StateHasher& h) const override {
    for (float v : values) h.add(v);
  }
};

uint64_t hashOf(std::initializer_list<float> values) {
  StateHasher h;
  for (float v : values) h.add(v);
  return h.value();
}

TEST(StateHash, FloatsBitForBitWithOneZeroAndOneNaN) {
  EXPECT_EQ(hashOf({0.0f}), hashOf({-0.0f}));
  EXPECT_EQ(hashOf({std::nanf("1")}), hashOf({-std::numeric_limits<float>::quiet_NaN()}));
  EXPECT_NE(hashOf({1.0f}), hashOf({std::nextafter(1.0f, 2.0f)}));
  EXPECT_NE(hashOf({1, 2}), hashOf({2, 1}));
  EXPECT_EQ(stateHashText(0x0123456789abcdefull), "0123456789abcdef");
  EXPECT_EQ(stateHashText(1), "0000000000000001");
}

TEST(StateHash, OnlyWhatPlaysCounts) {
  World w;
  const uint64_t empty = stateHash(w);
  w.createObject("Scenery").transform().setPosition({5, 0, 5}); // nothing that plays
  EXPECT_EQ(stateHash(w), empty);

  SceneObject& a = w.createObject("A");
  Mover& m = a.addComponent<Mover>();
  const uint64_t one = stateHash(w);
  EXPECT_NE(one, empty);
  a.transform().setPosition({0, 0, 1e-6f});
  EXPECT_NE(stateHash(w), one);
  a.transform().setPosition({0, 0, 0});
  EXPECT_EQ(stateHash(w), one);
  m.values = {0, 0};
  EXPECT_NE(stateHash(w), one);

  w.remove(a);
  w.step(1 / 60.0f);
  EXPECT_EQ(stateHash(w), empty);
}

TEST(StateHash, ValuesStayWithTheirComponent) {
  // Two counters with values {1, 2} and {3} must not hash as {1} and {2, 3}.
  auto build = [](std::vector<float> first, std::vector<float> second) {
    World w;
    w.createObject("A").addComponent<Counter>().values = std::move(first);
    w.createObject("B").addComponent<Counter>().values = std::move(second);
    return stateHash(w);
  };
  EXPECT_EQ(build({1, 2}, {3}), build({1, 2}, {3}));
  EXPECT_NE(build({1, 2}, {3}), build({1}, {2, 3}));
  EXPECT_NE(build({1}, {2}), build({2}, {1}));
}

} // namespace
} // namespace dr::test
