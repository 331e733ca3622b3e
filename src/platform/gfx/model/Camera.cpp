#include "platform/gfx/model/Camera.hpp"

#include "platform/core/World.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace dr {

Camera* Camera::main(World& world) {
  Camera* any = nullptr;
  for (auto& o : world.objects()) {
    if (!o->activeInHierarchy() || o->pendingRemoval()) continue;
    auto* c = o->getComponent<Camera>();
    if (!c || !c->enabled()) continue;
    if (o->tag == "MainCamera") return c;
    if (!any) any = c;
  }
  return any;
}

int Camera::pixelWidth() const { return std::max(1, world().input().screenSize().x); }
int Camera::pixelHeight() const { return std::max(1, world().input().screenSize().y); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
  // The world is y-up with +z forward; GL views look down -z, so the camera's frame is mirrored
  // in z before inverting. Scale is left out so a scaled camera object still sees true sizes.
  const Transform& t = transform();
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  world = world * glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
  const Vec2 ndc(pixel.x / pixelWidth() * 2 - 1, pixel.y / pixelHeight() * 2 - 1);
  const Mat4 inv = glm::inverse(viewProjection());
  Vec4 nearP = inv * Vec4(ndc, -1, 1);
  Vec4 farP = inv * Vec4(ndc, 1, 1);
  const Vec3 a = Vec3(nearP) / nearP.w;
  const Vec3 b = Vec3(farP) / farP.w;
  return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& p) const {
  const Vec4 clip = viewProjection() * Vec4(p, 1);
  const float depth = glm::dot(p - transform().position(), glm::normalize(transform().forward()));
  // Points behind the camera project mirrored; w keeps its sign so the pixel is still defined.
  const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  const Vec2 ndc = Vec2(clip) / w;
  return Vec3((ndc.x * 0.5f + 0.5f) * pixelWidth(), (ndc.y * 0.5f + 0.5f) * pixelHeight(), depth);
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
  const Ray r = screenPointToRay(Vec2(s.x, s.y));
  const Vec3 fwd = glm::normalize(transform().forward());
  const Vec3 eye = transform().position();
  // The ray starts on the near plane; walk it until its distance along the forward is s.z.
  const float along = glm::dot(r.direction, fwd);
  const float start = glm::dot(r.origin - eye, fwd);
  if (std::abs(along) < 1e-6f) return r.origin;
  return r.at((s.z - start) / along);
}

} // namespace dr
