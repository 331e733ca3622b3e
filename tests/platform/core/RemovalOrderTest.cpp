// The end-of-frame removal pass meets removed objects and components in creation order, whatever
// order they were removed in, and the survivors keep their frame-hook order after it.
#include "Probe.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The entries of `log` that end in `hook`, in order.
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& hook) {
  std::vector<std::string> out;
  for (const std::string& e : log)
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
  return out;
}

TEST(RemovalOrder, DestroyHooksRunInCreationOrderNotRemovalOrder) {
  std::vector<std::string> log;
  World world;
  std::vector<SceneObject*> objects;
  std::vector<Probe*> alone;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    SceneObject& o = world.createObject(name);
    o.addComponent<Probe>(log, name);
    alone.push_back(&o.addComponent<Probe>(log, std::string(name) + "2"));
    objects.push_back(&o);
  }
  world.step(kFrame);
  log.clear();
  // Removed last first, a component alone in between, and one component alone on an object that
  // is removed too (it goes with its object, in the object's turn).
  world.removeComponent(*alone[3]);
  world.remove(*objects[4]);
  world.removeComponent(*alone[4]);
  world.remove(*objects[2]);
  world.removeComponent(*alone[0]);
  world.remove(*objects[1]);
  world.step(kFrame);

  EXPECT_EQ(only(log, ":destroy"), (std::vector<std::string>{"b:destroy", "b2:destroy", "c:destroy", "c2:destroy",
                                                             "e:destroy", "e2:destroy", "a2:destroy", "d2:destroy"}));
  log.clear();
  world.step(kFrame);
  EXPECT_EQ(only(log, ":update"), (std::vector<std::string>{"a:update", "d:update", "f:update", "f2:update"}));
  EXPECT_EQ(world.objectCount(), 3u);
}

TEST(RemovalOrder, WhatADestroyHookRemovesGoesInTheSameFrame) {
  std::vector<std::string> log;
  World world;
  SceneObject& first = world.createObject("first");
  SceneObject& second = world.createObject("second");
  second.addComponent<Probe>(log, "second");
  SceneObject& third = world.createObject("third");
  third.addComponent<Probe>(log, "third");
  // `first` removes `second` when it goes; `third` was removed before either.
  struct Chain : Component {
    SceneObject* next = nullptr;
    void onDestroy() override { world().remove(*next); }
  };
  first.addComponent<Chain>().next = &second;
  world.step(kFrame);
  log.clear();
  world.remove(third);
  world.remove(first);
  world.step(kFrame);
  EXPECT_EQ(only(log, ":destroy"), (std::vector<std::string>{"third:destroy", "second:destroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
}

} // namespace
} // namespace dr::test
