#pragma once
// A choice of one coordinate axis, possibly reversed, for geometry components (colliders built
// from points and the like).
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace wx {

struct Vector3Axis {
  enum class AxisTypes { X = 0, Y = 1, Z = 2 };
  ENGINE_ENUM_NAMES(AxisTypes, "Vector3Axis.AxisTypes", X, Y, Z)

  AxisTypes axis = AxisTypes::X;
  // Use the negative direction.
  bool invert = false;

  Vector3Axis() = default;
  explicit Vector3Axis(AxisTypes axis_) : axis(axis_) {}

  // The unit vector of the axis, reversed by invert.
  engine::Vector3 AxisVector() const;
  // The axis as a direction in the transform's local space, turned into world space (rotation
  // only); the axis itself without a transform.
  engine::Vector3 GetAxisVectorFrom(const engine::Transform* transform) const;
  // The vector's coordinate on the axis, negated by invert.
  float GetAxisValue(engine::Vector3 vector) const { return GetAxisValue(vector, axis, invert); }
  static float GetAxisValue(engine::Vector3 vector, AxisTypes axis, bool invert);
  // Sets the coordinate on the axis; the other two stay.
  static void SetAxisValue(engine::Vector3& vector, AxisTypes axis, float value);
};

}  // namespace wx
