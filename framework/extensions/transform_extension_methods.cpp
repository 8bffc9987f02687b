/*
 * Edits transforms one component at a time, searches the hierarchy by name, and measures
 * distances. Public functions mostly check the transform through Given, which logs a warning under
 * the function's own name, and then hand over to an unchecked or shared helper: SetAxis for the
 * setters, FindDeep and CollectDeep for the downward searches, and the Sqr overloads for the
 * distances. Nothing is cached, so each call walks or reads the hierarchy as it stands.
 */
#include "framework/extensions/transform_extension_methods.h"

#include <limits>

#include "engine/math/mathf.h"
#include "framework/extensions/required_reference.h"

namespace wx::TransformExtensionMethods {

namespace {

using engine::Transform;
using engine::Vector3;

// Fixes the subject word for the whole file, so a missing transform in FindParent logs
// "FindParent: the transform is missing."
bool Given(const Transform* transform, std::string_view operation) {
  return detail::IsGiven(transform, operation, "transform");
}

// Replaces one component of a vector property of the transform.
template <class Get, class Set>
void SetAxis(Transform* transform, std::string_view operation, Get get, Set set, int axis, float value) {
  if (!Given(transform, operation)) return;
  // Works on a local vector, so the transform changes only through the single setter call at the
  // end, which also carries the two untouched components.
  Vector3 v = (transform->*get)();
  v[axis] = value;
  (transform->*set)(v);
}

constexpr float kNoDistance = std::numeric_limits<float>::infinity();

}  // namespace

// In this and the following setters the index 0, 1 or 2 picks x, y or z, and the text must match
// the function's name because the warning shows it.
void SetPositionX(Transform* t, float x) {
  SetAxis(t, "SetPositionX", &Transform::position, &Transform::SetPosition, 0, x);
}
void SetPositionY(Transform* t, float y) {
  SetAxis(t, "SetPositionY", &Transform::position, &Transform::SetPosition, 1, y);
}
void SetPositionZ(Transform* t, float z) {
  SetAxis(t, "SetPositionZ", &Transform::position, &Transform::SetPosition, 2, z);
}

void SetLocalPositionX(Transform* t, float x) {
  SetAxis(t, "SetLocalPositionX", &Transform::localPosition, &Transform::SetLocalPosition, 0, x);
}
void SetLocalPositionY(Transform* t, float y) {
  SetAxis(t, "SetLocalPositionY", &Transform::localPosition, &Transform::SetLocalPosition, 1, y);
}
void SetLocalPositionZ(Transform* t, float z) {
  SetAxis(t, "SetLocalPositionZ", &Transform::localPosition, &Transform::SetLocalPosition, 2, z);
}

void SetLocalEulerAngleX(Transform* t, float x) {
  SetAxis(t, "SetLocalEulerAngleX", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 0, x);
}
void SetLocalEulerAngleY(Transform* t, float y) {
  SetAxis(t, "SetLocalEulerAngleY", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 1, y);
}
void SetLocalEulerAngleZ(Transform* t, float z) {
  SetAxis(t, "SetLocalEulerAngleZ", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 2, z);
}

void SetLocalScaleX(Transform* t, float x) {
  SetAxis(t, "SetLocalScaleX", &Transform::localScale, &Transform::SetLocalScale, 0, x);
}
void SetLocalScaleY(Transform* t, float y) {
  SetAxis(t, "SetLocalScaleY", &Transform::localScale, &Transform::SetLocalScale, 1, y);
}
void SetLocalScaleZ(Transform* t, float z) {
  SetAxis(t, "SetLocalScaleZ", &Transform::localScale, &Transform::SetLocalScale, 2, z);
}

void SetUniformLocalScale(Transform* transform, float uniformScale) {
  if (!Given(transform, "SetUniformLocalScale")) return;
  // Replaces all three components, so the former scale need not be read as in SetAxis.
  transform->SetLocalScale({uniformScale, uniformScale, uniformScale});
}

void CopyPositionRotation(Transform* transform, const Transform* targetTransform) {
  // The transform is tested first and is the only one that logs; a missing target ends the call
  // silently.
  if (!Given(transform, "CopyPositionRotation") || !engine::IsAlive(targetTransform)) return;
  transform->SetPositionAndRotation(targetTransform->position(), targetTransform->rotation());
}

Transform* FindParent(const Transform* transform, std::string_view parentName) {
  if (!Given(transform, "FindParent")) return nullptr;
  // Starts at the parent, which keeps the transform itself out of the search, and ends after the
  // root, whose parent is null.
  for (Transform* p = transform->parent(); p; p = p->parent())
    if (p->name() == parentName) return p;
  return nullptr;
}

namespace {

// Dereferences its argument at once, so callers must check it first. The search is depth-first: if
// A has the children B and X, and B also has a child X, then the X under B is returned, not the
// one directly under A.
Transform* FindDeep(Transform* transform, std::string_view childName) {
  if (transform->name() == childName) return transform;
  for (Transform* child : transform->children())
    if (Transform* found = FindDeep(child, childName)) return found;
  return nullptr;
}

// Unlike FindDeep, it goes on below a match, so an X nested in another X yields both, the outer
// one first. The starting transform's own name is not tested.
void CollectDeep(const Transform* transform, std::string_view childName, std::vector<Transform*>& out) {
  for (Transform* child : transform->children()) {
    if (child->name() == childName) out.push_back(child);
    CollectDeep(child, childName, out);
  }
}

}  // namespace

Transform* FindChildDeep(Transform* transform, std::string_view childName) {
  if (!Given(transform, "FindChildDeep")) return nullptr;
  return FindDeep(transform, childName);
}

Transform* FindChildByPath(Transform* transform, const std::vector<std::string>& childPath) {
  if (!engine::IsAlive(transform)) return nullptr;
  Transform* current = transform;
  for (const std::string& name : childPath) {
    // Each step keeps only the first match and does not go back: for the path Panel, Button the
    // result is null when the first Panel holds no Button, even if a second Panel does.
    current = FindDeep(current, name);
    if (!current) return nullptr;
  }
  return current;
}

std::vector<Transform*> FindChildrenDeep(const Transform* transform, std::string_view childName) {
  std::vector<Transform*> out;
  // A missing transform leaves the list empty, so callers can loop over the result without a
  // check.
  if (Given(transform, "FindChildrenDeep")) CollectDeep(transform, childName, out);
  return out;
}

namespace {

// The squared distance to a point, or to the world position of a target object; `operation`
// names the caller in the warning about a missing transform or target.
float Sqr(const Transform* transform, Vector3 target, std::string_view operation) {
  // The other overloads end here, so the transform is checked after the target: when both are
  // missing, only the target is reported.
  if (!Given(transform, operation)) return kNoDistance;
  // From (0, 0, 0) to (3, 4, 0) this is 25, which DistanceTo turns into 5.
  return (transform->position() - target).sqrMagnitude();
}
float Sqr(const Transform* transform, const engine::Component* target, std::string_view operation) {
  if (!detail::IsGiven(target, operation, "target")) return kNoDistance;
  return Sqr(transform, target->transform()->position(), operation);
}
float Sqr(const Transform* transform, const engine::GameObject* target, std::string_view operation) {
  if (!detail::IsGiven(target, operation, "target")) return kNoDistance;
  // Goes on through the component overload, which reads the world position.
  return Sqr(transform, target->transform(), operation);
}

}  // namespace

// The square root of infinity stays infinity.
float DistanceTo(const Transform* t, Vector3 target) { return engine::Mathf::Sqrt(Sqr(t, target, "DistanceTo")); }
float DistanceTo(const Transform* t, const engine::Component* target) {
  return engine::Mathf::Sqrt(Sqr(t, target, "DistanceTo"));
}
float DistanceTo(const Transform* t, const engine::GameObject* target) {
  return engine::Mathf::Sqrt(Sqr(t, target, "DistanceTo"));
}
// Saves the square root, so callers must compare with a squared range: 25 for a reach of 5.
float SqrDistanceTo(const Transform* t, Vector3 target) { return Sqr(t, target, "SqrDistanceTo"); }
float SqrDistanceTo(const Transform* t, const engine::Component* target) { return Sqr(t, target, "SqrDistanceTo"); }
float SqrDistanceTo(const Transform* t, const engine::GameObject* target) { return Sqr(t, target, "SqrDistanceTo"); }

engine::Quaternion WorldToLocalRotationInParent(const Transform* transform, engine::Quaternion worldRotation) {
  // A missing transform also gives the rotation back unchanged, but after a warning; having no
  // parent logs nothing.
  if (!Given(transform, "WorldToLocalRotationInParent") || !transform->parent()) return worldRotation;
  // The inverse stands on the left because world rotation = parent rotation x local rotation. With
  // the parent turned 90 degrees about Y and a world rotation of 120 degrees about Y, the result
  // is 30 degrees about Y.
  return engine::Quaternion::Inverse(transform->parent()->rotation()) * worldRotation;
}

std::string HierarchyName(const Transform* transform) {
  if (!Given(transform, "HierarchyName")) return {};
  std::string name = transform->name();
  // Walks upwards and puts each name in front: "Button", then "Panel/Button", then
  // "Canvas/Panel/Button".
  for (const Transform* p = transform->parent(); p; p = p->parent()) name = p->name() + "/" + name;
  return name;
}

}  // namespace wx::TransformExtensionMethods
