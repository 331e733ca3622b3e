// Camera projection: screen points use the bottom-left origin of dr::Input, rays and projections
// are inverse to each other, and the main camera is found by tag.
#include "platform/gfx/model/Camera.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

struct CameraFixture : ::testing::Test {
  World world;
  Camera* cam = nullptr;
  void SetUp() override {
    world.input().setScreenSize(800, 600);
    SceneObject& o = world.createObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().localPosition = {0, 10, -10};
    o.transform().lookAt({0, 0, 0});
    cam = &o.addComponent<Camera>();
  }
};

TEST_F(CameraFixture, centreRayRunsAlongTheForwardAndCornersSpreadTheRightWay) {
  const Ray centre = cam->screenPointToRay({400, 300});
  EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
  // Bottom-left origin: a pixel near the top looks further up the view, one on the right further
  // toward +x (the camera's right).
  const Ray top = cam->screenPointToRay({400, 590});
  const Ray right = cam->screenPointToRay({790, 300});
  EXPECT_GT(glm::dot(top.direction, cam->transform().up()), 0.2f);
  EXPECT_GT(right.direction.x, 0.2f);
  // The ray starts on the near plane.
  EXPECT_NEAR(glm::length(centre.origin - cam->transform().position()), cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraFixture, worldToScreenInvertsTheRay) {
  const Vec2 pixels[] = {{0, 0}, {799, 0}, {0, 599}, {400, 300}, {123.5f, 456.25f}};
  for (Vec2 px : pixels) {
    const Ray r = cam->screenPointToRay(px);
    for (float d : {1.0f, 7.5f, 40.0f}) {
      const Vec3 s = cam->worldToScreenPoint(r.at(d));
      EXPECT_NEAR(s.x, px.x, 0.02f) << px.x << "," << px.y << " at " << d;
      EXPECT_NEAR(s.y, px.y, 0.02f) << px.x << "," << px.y << " at " << d;
      const Vec3 back = cam->screenToWorldPoint(s);
      EXPECT_NEAR(glm::length(back - r.at(d)), 0.0f, 1e-3f);
    }
  }
}

TEST_F(CameraFixture, depthIsTheDistanceAlongTheForward) {
  const Vec3 eye = cam->transform().position();
  const Vec3 fwd = cam->transform().forward();
  EXPECT_NEAR(cam->worldToScreenPoint(eye + fwd * 12.0f).z, 12.0f, 1e-4f);
  EXPECT_LT(cam->worldToScreenPoint(eye - fwd * 3.0f).z, 0.0f); // behind the camera
  // The origin, which the camera looks at, lands in the middle of the screen.
  const Vec3 o = cam->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(o.x, 400, 0.01f);
  EXPECT_NEAR(o.y, 300, 0.01f);
}

TEST_F(CameraFixture, aRayFromThePointerMeetsTheGroundWhereTheProjectionSaysItIs) {
  // The aiming path: a ground point projected to the screen and cast back hits the same point.
  const Vec3 ground(3, 0, 4);
  const Vec3 s = cam->worldToScreenPoint(ground);
  const Ray r = cam->screenPointToRay({s.x, s.y});
  const float t = -r.origin.y / r.direction.y;
  EXPECT_NEAR(glm::length(r.at(t) - ground), 0.0f, 1e-3f);
}

TEST_F(CameraFixture, aspectAndPixelSizeFollowTheScreen) {
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->pixelHeight(), 600);
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
  world.input().setScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  // The ray for the same relative pixel is the same whatever the size.
  world.input().setScreenSize(800, 600);
  const Vec3 a = cam->screenPointToRay({200, 150}).direction;
  world.input().setScreenSize(1600, 1200);
  const Vec3 b = cam->screenPointToRay({400, 300}).direction;
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-5f);
}

TEST(CameraMain, prefersTheTaggedCameraAndSkipsInactiveOnes) {
  World world;
  SceneObject& other = world.createObject("Other");
  Camera& untagged = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &untagged);
  SceneObject& main = world.createObject("Main");
  main.tag = "MainCamera";
  Camera& tagged = main.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &tagged);
  main.setActive(false);
  EXPECT_EQ(Camera::main(world), &untagged);
  other.setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

} // namespace
} // namespace dr
