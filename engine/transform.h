#pragma once
// A scene object's place in the hierarchy (parent and ordered children) and in space.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  // Pose relative to the parent. A RectTransform places itself by its anchors, so it overrides
  // the position.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 euler) { localRotation_ = Quaternion::Euler(euler); }

  // Pose in the world.
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // The product of the scales up the hierarchy (exact without rotated non-uniform scales).
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }
  Vector3 TransformVector(Vector3 vector) const;
  Vector3 InverseTransformVector(Vector3 vector) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (none: to the root of its scene), last among the siblings.
  // Moving under an inactive parent deactivates the object in the hierarchy, and the reverse.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // None when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();
  // The local position, rotation and scale of another transform (and, between rect transforms,
  // the rectangle).
  virtual void CopyLocalPose(const Transform& other);
  // A new transform of the same type, not attached to anything (a copy's transform).
  virtual Transform* NewEmpty() const { return new Transform(); }

 protected:
  Transform() = default;

 private:
  friend class GameObject;
  friend class World;
  // Keep the world pose across a change of parent when asked.
  void BeforeParentChange(bool worldPositionStays);
  void AfterParentChange(bool worldPositionStays);
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_ = Vector3::zero;  // a RectTransform keeps only z here
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  // The world pose kept across a change of parent.
  Vector3 keptPosition_;
  Quaternion keptRotation_;
  Vector3 keptScale_;
};

}  // namespace engine
