#pragma once
// An axis-aligned box in the world, held as its centre and half its size. Points on the faces
// are inside.
#include <iosfwd>
#include <string>

#include "engine/math/vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  void SetMinMax(Vector3 min, Vector3 max);
  // Grows the box just enough to hold the point (or the other box).
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& bounds);
  // Grows the size by amount on every axis (half of it on each side).
  void Expand(float amount);
  void Expand(Vector3 amount);

  bool Contains(Vector3 point) const;
  // True when the boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to `point`; the point itself when it is inside.
  Vector3 ClosestPoint(Vector3 point) const;
  // The squared distance from the box to the point; 0 inside.
  float SqrDistance(Vector3 point) const;
  // "Center: (x, y, z), Extents: (x, y, z)".
  std::string ToString() const;

  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace engine
