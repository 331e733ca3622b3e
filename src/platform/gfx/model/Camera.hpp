#pragma once
// Camera: the view the 3D scene is drawn from. It looks along its object's forward (+z) with its
// object's up; the object's scale is ignored. The main camera is the first active one on an
// object tagged "MainCamera" (or, failing that, the first active camera at all).
//
// Screen points are in pixels of the drawable with the origin at the bottom-left corner, y up,
// matching dr::Input. The pixel size is the input's screen size, which the front end keeps equal
// to the window's drawable size (headless: 1920 x 1080 unless a test sets it).
//
// Hooks: none. Read by the renderer, the UI's world-space canvases and game code that aims.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class World;

class Camera : public Component {
public:
  float fieldOfView = 60; // vertical, degrees, (0, 180)
  float nearClipPlane = 0.3f;
  float farClipPlane = 200;
  Color backgroundColor{0.35f, 0.42f, 0.5f, 1};

  static Camera* main(World& world);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const; // pixelWidth / pixelHeight

  Mat4 viewMatrix() const;       // world to view space (GL convention: the view looks down -z)
  Mat4 projectionMatrix() const; // view to clip space
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // A ray from the near plane through the pixel, direction normalised.
  Ray screenPointToRay(Vec2 pixel) const;
  // x, y: pixels from the bottom-left; z: distance in front of the camera along its forward
  // (negative behind it).
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // The inverse: a pixel and a distance along the forward back to a world point.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
};

} // namespace dr
