/*
 * Works out what a camera shows and converts points between world, viewport and screen. The pixel
 * rectangle is computed from the screen's size on each call, and the aspect, the view's width and
 * the default projection follow from it, so a resized screen needs no update call. World points
 * first become viewport points in the camera's own axes, and the pixel rectangle then carries them
 * to the screen. A matrix that has been set replaces the worked-out projection until it is reset.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

// Searches on each call and keeps no result, so a camera that is disabled stops being the main one
// at the next call.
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

Matrix4x4 Camera::NonCustomProjectionMatrix() const {
  const float aspectRatio = aspect();
  // A view without height or width has an aspect that is infinite, NaN or 0; a square view stands
  // in, so that the matrix stays finite.
  const float a = std::isfinite(aspectRatio) && aspectRatio > 0 ? aspectRatio : 1.0f;
  const float n = nearClipPlane_, f = farClipPlane_;
  const float range = f != n ? f - n : 1.0f;
  Matrix4x4 m = Matrix4x4::zero;
  if (orthographic_) {
    const float size = orthographicSize_ != 0 ? orthographicSize_ : 1.0f;
    m(0, 0) = 1.0f / (size * a);
    m(1, 1) = 1.0f / size;
    // Depth maps the near plane to -1 and the far plane to 1, here and in the perspective branch.
    m(2, 2) = 2.0f / range;
    m(2, 3) = -(f + n) / range;
    m(3, 3) = 1;
  } else {
    const float tangent = std::tan(fieldOfView_ * Mathf::Deg2Rad / 2.0f);
    const float focal = tangent != 0 ? 1.0f / tangent : 1.0f;
    m(0, 0) = focal / a;
    m(1, 1) = focal;
    m(2, 2) = (f + n) / range;
    m(2, 3) = -2.0f * f * n / range;
    // Puts the depth itself into w, so the later division by w shrinks distant points.
    m(3, 2) = 1;
  }
  return m;
}

Matrix4x4 Camera::projectionMatrix() const { return customProjection_ ? projection_ : NonCustomProjectionMatrix(); }

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
  projection_ = matrix;
  customProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Transform* t = transform();
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
  if (customProjection_) {
    // A set projection (a mirror's, say) places the point; the depth stays the distance in front.
    const Vector4 clip = projection_ * Vector4{local.x, local.y, local.z, 1};
    const float w = clip.w != 0 ? clip.w : 1.0f;
    // Clip coordinates run from -1 to 1 across the view; halving and adding 0.5 turns -1, 0 and 1
    // into 0, 0.5 and 1.
    return {0.5f + clip.x / w / 2.0f, 0.5f + clip.y / w / 2.0f, local.z};
  }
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
  // The point's own z is dropped: on a 1920 by 1080 screen, (10, -20, 7) gives (970, 520, 1).
  return {static_cast<float>(screen.width) / 2 + position.x, static_cast<float>(screen.height) / 2 + position.y, 1};
}

}  // namespace engine
