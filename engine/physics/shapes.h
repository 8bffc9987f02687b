#pragma once
// Inside the physics layer only: the geometry of the colliders' shapes.
#include <optional>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_scene.h"

namespace engine::physics_detail {

// The world pose of the collider's object.
Pose ColliderPose(const Collider& collider);
// The world box of the shape as its object stands (a zero box at the object for no shape).
Bounds WorldBounds(const Collider& collider);
// The point of the shape nearest to `point` (the point itself inside); none without a shape.
std::optional<Vector3> ClosestPointOnShape(const Collider& collider, Vector3 point);

struct ShapeDistance {
  Vector3 pointOnFirst;
  Vector3 pointOnSecond;
  float distance = 0;  // negative while they overlap
};
// The closest points of two convex shapes at their poses.
std::optional<ShapeDistance> ClosestPoints(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                           const btTransform& poseB);

}  // namespace engine::physics_detail
