/*
 * Computes measures of axis-aligned boxes and builds new boxes from points. The conversions into
 * local space and by a rotation share one path: the eight corners are produced, moved, and wrapped
 * in a fresh axis-aligned box.
 */
#include "framework/math/bounds_utility.h"

#include <array>
#include <cmath>

namespace wx {

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The extents with each sign combination, in corner order.
std::array<Vector3, 8> SignedExtents(Vector3 e) {
  return {{{e.x, e.y, e.z},
           {e.x, e.y, -e.z},
           {e.x, -e.y, e.z},
           {e.x, -e.y, -e.z},
           {-e.x, e.y, e.z},
           {-e.x, e.y, -e.z},
           {-e.x, -e.y, e.z},
           {-e.x, -e.y, -e.z}}};
}

}  // namespace

// Takes the cube root of the volume: a box of size 2 x 4 x 1 has volume 8 and gives 2. A negative
// volume would give NaN.
float BoundsUtility::GetUnitSize(const Bounds& bounds) { return std::pow(GetVolume(bounds), 0.33333334f); }

float BoundsUtility::GetVolume(const Bounds& bounds) {
  const Vector3 size = bounds.size();
  return size.x * size.y * size.z;
}

std::vector<Vector3> BoundsUtility::GetCornerPoints(const Bounds& bounds, const engine::Transform* relativeTo) {
  std::vector<Vector3> corners;
  corners.reserve(8);
  for (const Vector3& offset : SignedExtents(bounds.extents)) {
    const Vector3 corner = bounds.center + offset;
    corners.push_back(relativeTo ? relativeTo->InverseTransformPoint(corner) : corner);
  }
  return corners;
}

Bounds BoundsUtility::CreateBoundsByPoints(std::span<const Vector3> points) {
  if (points.empty()) return Bounds(Vector3::zero, Vector3::zero);
  // Starting from the first point, not from a default box, keeps the origin out of the result
  // unless the points reach it.
  Bounds bounds(points.front(), Vector3::zero);
  for (const Vector3& point : points.subspan(1)) bounds.Encapsulate(point);
  return bounds;
}

Bounds BoundsUtility::WorldToLocal(const Bounds& worldBounds, const engine::Transform* transform) {
  if (!transform) return worldBounds;
  return CreateBoundsByPoints(GetCornerPoints(worldBounds, transform));
}

Bounds BoundsUtility::RotateBounds(const Bounds& bounds, Quaternion orientation) {
  std::array<Vector3, 8> points = SignedExtents(bounds.extents);
  // Only the offsets are turned, so the centre stays put. The new box can be larger: extents (1,
  // 1, 1) turned 45 degrees about y become about (1.41, 1, 1.41), and turning back does not shrink
  // them.
  for (Vector3& point : points) point = bounds.center + orientation * point;
  return CreateBoundsByPoints(points);
}

Vector3 BoundsUtility::GetTopCenter(const Bounds& bounds) {
  return bounds.center + Vector3{0.0f, bounds.extents.y, 0.0f};
}

Vector3 BoundsUtility::GetBottomCenter(const Bounds& bounds) {
  return bounds.center - Vector3{0.0f, bounds.extents.y, 0.0f};
}

float BoundsUtility::SqrDistance(const Bounds& xBounds, const Bounds& yBounds) {
  if (xBounds.Intersects(yBounds)) return 0.0f;
  // With extents of 1 and centres at x = 0 and x = 5, the points are x = 1 and x = 4, giving 9.
  const Vector3 onX = xBounds.ClosestPoint(yBounds.center);
  const Vector3 onY = yBounds.ClosestPoint(xBounds.center);
  return (onX - onY).sqrMagnitude();
}

float BoundsUtility::Distance(const Bounds& xBounds, const Bounds& yBounds) {
  return std::sqrt(SqrDistance(xBounds, yBounds));
}

}  // namespace wx
