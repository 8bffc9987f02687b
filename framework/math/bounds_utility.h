#pragma once
// Axis-aligned boxes: corners, volume and distances, boxes around points, and boxes taken into an
// object's local space or turned by a rotation.
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace wx {

struct BoundsUtility {
  // The edge of the cube of the same volume.
  static float GetUnitSize(const engine::Bounds& bounds);
  static float GetVolume(const engine::Bounds& bounds);
  // The eight corners, signs of the extents in the order (+,+,+), (+,+,-), (+,-,+), (+,-,-),
  // (-,+,+), (-,+,-), (-,-,+), (-,-,-); with relativeTo, in that transform's local space.
  static std::vector<engine::Vector3> GetCornerPoints(const engine::Bounds& bounds,
                                                      const engine::Transform* relativeTo = nullptr);
  // The smallest box holding every point; no points give an empty box at the origin.
  static engine::Bounds CreateBoundsByPoints(std::span<const engine::Vector3> points);
  // The box around the corners taken into the transform's local space; unchanged without one.
  static engine::Bounds WorldToLocal(const engine::Bounds& worldBounds, const engine::Transform* transform);
  // The box around the corners turned by the orientation about the box's centre.
  static engine::Bounds RotateBounds(const engine::Bounds& bounds, engine::Quaternion orientation);
  static engine::Vector3 GetTopCenter(const engine::Bounds& bounds);
  static engine::Vector3 GetBottomCenter(const engine::Bounds& bounds);
  // 0 when the boxes overlap or touch; otherwise the squared distance between the point of each
  // box nearest to the other's centre.
  static float SqrDistance(const engine::Bounds& xBounds, const engine::Bounds& yBounds);
  static float Distance(const engine::Bounds& xBounds, const engine::Bounds& yBounds);
};

}  // namespace wx
