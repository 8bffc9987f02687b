/*
 * Converts between an object's local pose and its world pose by walking up the parent chain. World
 * getters and the point and vector transforms recurse to the root on each call and cache nothing,
 * so a change to an ancestor shows at once. World setters go the other way, storing the local
 * value that gives the requested pose under the current parent. A reparenting that keeps the world
 * pose needs BeforeParentChange under the old parent, then AfterParentChange under the new one.
 */
#include "engine/transform.h"

namespace engine {

namespace {
// 1/v per axis, 0 for a zero axis (a collapsed axis has no inverse; keep the result finite).
Vector3 SafeInverse(Vector3 v) {
  auto inv = [](float f) { return f == 0 ? 0.f : 1.f / f; };
  return {inv(v.x), inv(v.y), inv(v.z)};
}
}  // namespace

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent * local, so the parent's inverse must multiply from the left.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  Vector3 p = localPosition() + localRotation_ * Vector3::Scale(localScale_, point);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  // Undoes TransformPoint in reverse, outermost ancestor first. With local position x = 1, scale 2
  // and no rotation or parent, world x = 5 gives (5 - 1) / 2 = 2.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(point) : point;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * (p - localPosition()));
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, vector);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  Vector3 v = parent_ ? parent_->InverseTransformVector(vector) : vector;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * v);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  // TransformDirection only rotates, so scale does not stretch the distance moved.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    localRotation_ = localRotation_ * q;
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 dir = worldPosition - position();
  // Closer than about 1e-5 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::BeforeParentChange(bool worldPositionStays) {
  if (!worldPositionStays) return;
  keptPosition_ = position();
  keptRotation_ = rotation();
  keptScale_ = lossyScale();
}

void Transform::AfterParentChange(bool worldPositionStays) {
  if (!worldPositionStays) return;
  SetPosition(keptPosition_);
  SetRotation(keptRotation_);
  // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally; a parent axis of 0 gives 0.
  localScale_ = parent_ ? Vector3::Scale(keptScale_, SafeInverse(parent_->lossyScale())) : keptScale_;
}

void Transform::CopyLocalPose(const Transform& other) {
  // Position goes through the virtual accessors, since a subclass may derive it.
  SetLocalPosition(other.localPosition());
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace engine
