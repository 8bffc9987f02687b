/*
 * Computes on boxes stored as centre and half size, converting to corners for the tests and back
 * through SetMinMax when a box grows to include something.
 */
#include "engine/math/bounds.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/math/mathf.h"

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  // Half size comes first because the centre is built from it: 2 to 6 on an axis gives 2, then
  // centre 4.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds) {
  SetMinMax(Vector3::Min(min(), bounds.min()), Vector3::Max(max(), bounds.max()));
}

void Bounds::Expand(float amount) { Expand({amount, amount, amount}); }

// A size of 6 expanded by 2 takes the half size from 3 to 4. A negative amount shrinks it, and
// below zero Contains matches no point.
void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

// A gap on a single axis is enough to keep the boxes apart.
bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  const Vector3 otherLo = other.min();
  const Vector3 otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

std::string Bounds::ToString() const {
  return fmt::format("Center: {}, Extents: {}", center.ToString(), extents.ToString());
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) { return out << b.ToString(); }

}  // namespace engine
