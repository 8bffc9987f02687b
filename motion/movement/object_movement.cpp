#include "motion/movement/object_movement.h"

#include <algorithm>
#include <cmath>

namespace wx {

using engine::Vector3;

float ObjectMovementTargetLoop::Waypoint::DistanceTo(const Waypoint& other) const {
  if (!transform || !other.transform) return 0;
  return Vector3::Distance(transform->position(), other.transform->position());
}

Vector3 ObjectMovementTargetLoop::Direction() const {
  if (!origin.transform || !target.transform) return Vector3::zero;
  const Vector3 way = target.transform->position() - origin.transform->position();
  const float length = way.magnitude();
  return length <= 1e-5f ? Vector3::zero : way / length;
}

float ObjectMovementTargetLoop::LegDistance(float u, float distance, float legTime, float acceleration) {
  const double D = distance, T = legTime, A = acceleration;
  if (!(T > 0) || !(D > 0)) return u >= legTime ? distance : 0.f;
  const double t = std::clamp<double>(u, 0, T);
  if (!(A > 0) || !std::isfinite(A)) return static_cast<float>(D * t / T);  // no limit: an even speed
  // The trapezoid that fits the leg's time: speeding up at A to the cruise speed vc, cruising,
  // braking at A, with vc² - A·T·vc + A·D = 0 (the smaller root). Without a real root, or with a
  // speeding up that takes half the leg, the leg is a triangle: it speeds up for half its time and
  // brakes for the other half, at the rate that covers D.
  const double discriminant = A * A * T * T - 4 * A * D;
  const double vc = discriminant > 0 ? (A * T - std::sqrt(discriminant)) / 2 : 0;
  const double ta = vc / A;
  double covered;
  if (!(discriminant > 0) || ta >= T / 2) {
    const double half = T / 2;
    const double rate = 4 * D / (T * T);
    covered = t < half ? rate * t * t / 2 : D - rate * (T - t) * (T - t) / 2;
  } else if (t < ta) {
    covered = A * t * t / 2;
  } else if (t < T - ta) {
    covered = A * ta * ta / 2 + vc * (t - ta);
  } else {
    covered = D - A * (T - t) * (T - t) / 2;
  }
  return static_cast<float>(std::clamp(covered, 0.0, D));
}

ObjectMovement::MovementData ObjectMovementTargetLoop::GetMovementDataAtTime(float time) {
  MovementData data;
  const Vector3 start = origin.transform ? origin.transform->position() : transform()->position();
  data.position = start;
  const double D = Distance();
  const double T = D / speed;
  const double s0 = std::max(origin.stopTime, 0.f), s1 = std::max(target.stopTime, 0.f);
  const double cycle = s0 + T + s1 + T;
  // A loop that never ends a leg (no speed) or lasts no time stays at its origin.
  if (!std::isfinite(T) || !(T >= 0) || !std::isfinite(cycle) || !(cycle > 0) || !std::isfinite(time)) return data;
  const double t = time - cycle * std::floor(time / cycle);
  const Vector3 direction = Direction();
  const float legTime = static_cast<float>(T);
  if (t <= s0) return data;
  if (t <= s0 + T) {
    data.isMoving = true;
    data.position =
        start + direction * LegDistance(static_cast<float>(t - s0), static_cast<float>(D), legTime, acceleration);
    return data;
  }
  if (t <= s0 + T + s1) {
    data.position = target.transform ? target.transform->position() : start;
    return data;
  }
  const double u = t - (s0 + T + s1);
  data.isMoving = true;
  data.position =
      start + direction * LegDistance(static_cast<float>(T - u), static_cast<float>(D), legTime, acceleration);
  return data;
}

}  // namespace wx
