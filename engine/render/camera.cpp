#include "engine/render/camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

Camera* Camera::main() {
  for (GameObject* go : World::Current().FindGameObjectsWithTag(kMainCameraTag))
    for (Camera* camera : go->GetComponents<Camera>())
      if (camera->enabled()) return camera;
  return nullptr;
}

Rect Camera::pixelRect() const {
  const Screen& screen = world().screen();
  const auto w = static_cast<float>(screen.width);
  const auto h = static_cast<float>(screen.height);
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.width / pixels.height;
}

float Camera::HalfHeightAt(float distance) const {
  if (orthographic_) return orthographicSize_;
  // In the camera's own plane a perspective view has no size; points there are taken as one unit
  // away, as the projection does when it cannot divide by the depth.
  const float depth = distance != 0 ? distance : 1.0f;
  return depth * std::tan(fieldOfView_ * Mathf::Deg2Rad / 2.0f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Transform* t = transform();
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
  const float halfHeight = HalfHeightAt(local.z);
  const float halfWidth = halfHeight * aspect();
  return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const Transform* t = transform();
  const float halfHeight = orthographic_ || position.z != 0 ? HalfHeightAt(position.z) : 0.0f;
  const float halfWidth = halfHeight * aspect();
  const Vector3 local{(position.x - 0.5f) * 2.0f * halfWidth, (position.y - 0.5f) * 2.0f * halfHeight, position.z};
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  return {(position.x - pixels.x) / pixels.width, (position.y - pixels.y) / pixels.height, position.z};
}

Vector3 WorldToScreenPointOf(const Camera* camera, Vector3 position, const Screen& screen) {
  if (camera) return camera->WorldToScreenPoint(position);
  return {static_cast<float>(screen.width) / 2 + position.x, static_cast<float>(screen.height) / 2 + position.y, 1};
}

}  // namespace engine
