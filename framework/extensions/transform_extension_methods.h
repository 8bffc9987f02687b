#pragma once
// Helpers on an object's transform: per-axis setters, search by name up and down the hierarchy,
// distances and the hierarchy path. A missing transform (none or destroyed) logs a warning and
// the operation does nothing (or gives none, or the value said below).
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace wx::TransformExtensionMethods {

// The world position, local position, local Euler angles or local scale with one component
// replaced.
void SetPositionX(engine::Transform* transform, float x);
void SetPositionY(engine::Transform* transform, float y);
void SetPositionZ(engine::Transform* transform, float z);
void SetLocalPositionX(engine::Transform* transform, float x);
void SetLocalPositionY(engine::Transform* transform, float y);
void SetLocalPositionZ(engine::Transform* transform, float z);
void SetLocalEulerAngleX(engine::Transform* transform, float x);
void SetLocalEulerAngleY(engine::Transform* transform, float y);
void SetLocalEulerAngleZ(engine::Transform* transform, float z);
void SetLocalScaleX(engine::Transform* transform, float x);
void SetLocalScaleY(engine::Transform* transform, float y);
void SetLocalScaleZ(engine::Transform* transform, float z);
void SetUniformLocalScale(engine::Transform* transform, float uniformScale);

// The target's world position and rotation, in one step; nothing when the target is missing.
void CopyPositionRotation(engine::Transform* transform, const engine::Transform* targetTransform);

// The nearest ancestor (not the transform itself) with that name; none when no ancestor has it.
engine::Transform* FindParent(const engine::Transform* transform, std::string_view parentName);
// The transform itself when its name matches, else the first match depth-first in child order,
// each child tested before its subtree; none when absent.
engine::Transform* FindChildDeep(engine::Transform* transform, std::string_view childName);
// Each name in turn found with FindChildDeep from the previous result (so a step may match that
// result itself); none as soon as a step fails. The transform itself for an empty path, and none
// without a transform (no warning: callers pass what they found).
engine::Transform* FindChildByPath(engine::Transform* transform, const std::vector<std::string>& childPath);
// Every descendant (not the transform itself) with that name, in pre-order.
std::vector<engine::Transform*> FindChildrenDeep(const engine::Transform* transform, std::string_view childName);

// Distances between world positions. A missing transform or target logs a warning and gives
// infinity: nothing is within reach of what is not there.
float DistanceTo(const engine::Transform* transform, const engine::Component* target);
float DistanceTo(const engine::Transform* transform, const engine::GameObject* target);
float DistanceTo(const engine::Transform* transform, engine::Vector3 target);
float SqrDistanceTo(const engine::Transform* transform, const engine::Component* target);
float SqrDistanceTo(const engine::Transform* transform, const engine::GameObject* target);
float SqrDistanceTo(const engine::Transform* transform, engine::Vector3 target);

// inverse(parent's world rotation) x worldRotation; worldRotation itself without a parent.
engine::Quaternion WorldToLocalRotationInParent(const engine::Transform* transform, engine::Quaternion worldRotation);

// The names from the root down to the transform joined by "/" ("Canvas/Panel/Button"); empty
// for a missing transform.
std::string HierarchyName(const engine::Transform* transform);

}  // namespace wx::TransformExtensionMethods
