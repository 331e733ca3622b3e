// Input edges: a press and release inside one frame still count, keys are case-insensitive.
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

TEST(Input, PointerEdgesPerFrame) {
  Input in;
  in.pointerPress({10, 20});
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  // Nothing was fed since the last frame, so the press edge clears while the hold carries on until
  // the release.
  in.beginFrame();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  in.pointerRelease({12, 20});
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(12, 20));
}

TEST(Input, ATapInsideOneFrameIsSeen) {
  Input in;
  // The button is up at both frame boundaries, so comparing held states would miss the tap; the
  // edges must come from the events fed in between.
  in.pointerPress({1, 1});
  in.pointerRelease({1, 1});
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  in.beginFrame();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_FALSE(in.pointerUp());
}

TEST(Input, KeysByNameAndReleaseAll) {
  Input in;
  in.keyPress("Escape");
  in.rightPress();
  in.beginFrame();
  EXPECT_TRUE(in.keyDown("escape"));
  EXPECT_TRUE(in.keyHeld("ESCAPE"));
  EXPECT_TRUE(in.right().held);
  // Like a fed release, this is read after the next beginFrame, and it covers mouse buttons as
  // well as keys.
  in.releaseAll();
  in.beginFrame();
  EXPECT_FALSE(in.keyHeld("escape"));
  EXPECT_FALSE(in.right().held);
}

} // namespace
} // namespace dr::test
