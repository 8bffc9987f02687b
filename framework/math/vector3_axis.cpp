/*
 * Turns an axis choice into a direction and reads or writes the matching coordinate. Coordinate
 * returns a reference into the vector it is given, so the same axis selection serves both reading
 * and writing.
 */
#include "framework/math/vector3_axis.h"

#include "engine/object.h"

namespace wx {

namespace {

// The coordinate of the axis; an axis value outside the three reads as x.
float& Coordinate(engine::Vector3& vector, Vector3Axis::AxisTypes axis) {
  switch (axis) {
    case Vector3Axis::AxisTypes::Y:
      return vector.y;
    case Vector3Axis::AxisTypes::Z:
      return vector.z;
    default:
      return vector.x;
  }
}

}  // namespace

engine::Vector3 Vector3Axis::AxisVector() const {
  engine::Vector3 v;
  // Only the chosen coordinate is assigned; the result is a unit vector because the others start
  // at zero.
  Coordinate(v, axis) = invert ? -1.f : 1.f;
  return v;
}

engine::Vector3 Vector3Axis::GetAxisVectorFrom(const engine::Transform* transform) const {
  // A destroyed transform is treated like none.
  if (!engine::IsAlive(transform)) return AxisVector();
  return transform->TransformDirection(AxisVector());
}

float Vector3Axis::GetAxisValue(engine::Vector3 vector, AxisTypes axis, bool invert) {
  const float value = Coordinate(vector, axis);
  return invert ? -value : value;
}

void Vector3Axis::SetAxisValue(engine::Vector3& vector, AxisTypes axis, float value) {
  Coordinate(vector, axis) = value;
}

}  // namespace wx
