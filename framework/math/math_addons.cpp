/*
 * Provides stateless helpers for angles, springs, rotations and drag. The shorter
 * SmoothDampQuaternion overloads fill in the frame's delta time, and the first also an unlimited
 * speed, before the full one does the step. That step measures the remaining turn with
 * AngleFromAbsCosine and turns it into a rotation vector with GetAngularVelocityFromTo. Its
 * velocity lives with the caller, who must pass the same variable on each step.
 */
#include "framework/math/math_addons.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace detail {

float ShorterSignedAngleDegrees(float fromDegrees, float toDegrees) {
  const float d = toDegrees - fromDegrees;
  // Subtracting whole turns by floor makes the difference non-negative: from 350 to 10, -340
  // becomes 20; from 10 to 350, 340 stays and the next line makes it -20. The clamp absorbs
  // rounding at the ends, and exactly 180 stays positive.
  const float wrapped = Mathf::Clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

float AngleFromAbsCosine(float cosine) {
  // The absolute value treats q and -q as one rotation, and the cap keeps acos within its domain
  // when rounding pushes the cosine above 1. The cutoff below makes turns under about 0.16 degrees
  // count as none.
  const float c = Mathf::Min(std::fabs(cosine), 1.0f);
  return c > 0.999999f ? 0.0f : 2.0f * std::acos(c) * kRad2Deg;
}

float FrameDeltaTime() { return engine::World::Current().time().deltaTime(); }

}  // namespace detail

namespace {

// Remainder by a full turn with the angle's sign, then into [-half, half].
float WrapAngle(float angle, float fullTurn, float halfTurn) {
  // fmod leaves a value within one turn either side of zero, so a single correction is enough: 350
  // degrees becomes -10 and -270 becomes 90. Both 180 and -180 are left as they are.
  float r = std::fmod(angle, fullTurn);
  if (r > halfTurn) r -= fullTurn;
  if (r < -halfTurn) r += fullTurn;
  return r;
}

// Reads the vector as Euler angles. For a turn about one axis this equals turning about the
// vector; with several axes it comes close only while the angles are small.
Quaternion EulerRadians(Vector3 radians) { return Quaternion::Euler(radians * detail::kRad2Deg); }

}  // namespace

float MathAddons::InverseLerpUnclamped(float a, float b, float value) {
  if (a == b) return value > a ? detail::kMaxFloat : -detail::kMaxFloat;
  return (value - a) / (b - a);
}

Vector3 MathAddons::BezierQuadratic(Vector3 pointFrom, Vector3 pointTo, Vector3 pointControl, float t) {
  // The weights are applied to offsets from pointFrom, whose own weight is whatever remains up to
  // 1. At t = 0.5 the control point counts 0.5 and each end 0.25.
  return pointFrom + (pointControl - pointFrom) * (2.0f * t * (1.0f - t)) + (pointTo - pointFrom) * (t * t);
}

float MathAddons::GetCriticalDampingAcceleration(float k, float dx, float velocity, float m) {
  return GetCriticalDampingAcceleration(k, dx, velocity) / m;
}

float MathAddons::GetCriticalDampingAcceleration(float k, float dx, float velocity) {
  // The damping factor 2 * sqrt(k) is the critical one for unit mass, and k must not be negative.
  // With k = 4, dx = 1 and velocity 1 the result is -4 - 4 = -8.
  return -2.0f * std::sqrt(k) * velocity - k * dx;
}

float MathAddons::GetUnderdampedAcceleration(float k, float dx, float velocity, float underdampedIntensity) {
  const float i = Mathf::Clamp01(underdampedIntensity);
  // Only the damping term is scaled; the pull towards rest keeps its full strength.
  return -2.0f * std::sqrt(k) * velocity * (1.0f - i) - k * dx;
}

Quaternion MathAddons::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentAngularVelocity,
                                            float smoothTime) {
  return SmoothDampQuaternion(current, target, currentAngularVelocity, smoothTime, detail::kMaxFloat,
                              detail::FrameDeltaTime());
}

Quaternion MathAddons::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentAngularVelocity,
                                            float smoothTime, float maxSpeed) {
  return SmoothDampQuaternion(current, target, currentAngularVelocity, smoothTime, maxSpeed, detail::FrameDeltaTime());
}

Quaternion MathAddons::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentLocalAngularVelocity,
                                            float smoothTime, float maxSpeed, float deltaTime) {
  // The lower bound keeps omega finite for a zero or negative smoothTime.
  const float s = Mathf::Max(smoothTime, 0.0001f);
  const float omega = 2.0f / s;
  const float x = omega * deltaTime;
  // A rational approximation of exp(-x), which stays between 0 and 1 for non-negative x: at x = 1
  // it gives 1 / 2.715, about 0.368.
  const float damping = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // What is left to turn, seen from the target, limited to what the speed allows.
  const Quaternion delta = Quaternion::Inverse(target) * current;
  const float angle = detail::AngleFromAbsCosine(delta.w);
  // The limit bounds the distance the spring sees, not the step itself: a smoothTime of 0.5 at 90
  // degrees per second lets it see at most 45 degrees.
  const float maxAngle = s * maxSpeed;
  const float fraction = angle > maxAngle && angle != 0.0f ? maxAngle / angle : 1.0f;
  const Quaternion clamped = Quaternion::Slerp(Quaternion::identity, delta, fraction);
  // A time of 1 turns the velocity into a plain rotation vector in radians. It points from target
  // to current, which is why the update below subtracts it.
  const Vector3 change = GetAngularVelocityFromTo(Quaternion::identity, clamped, 1.0f);

  Vector3& velocity = currentLocalAngularVelocity;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * damping;
  // Multiplying on the right applies the step about the rotation's own axes, the frame in which
  // the velocity is kept.
  const Quaternion result = current * EulerRadians(velocity * deltaTime);

  // A step that turns further than what was left has passed the target: land on it.
  if (detail::AngleFromAbsCosine(Quaternion::Dot(current, result)) > angle) {
    // Clearing the velocity stops the old speed from carrying the next step past the target again.
    velocity = Vector3::zero;
    return target;
  }
  return result;
}

Quaternion MathAddons::QuaternionFromToRotation(Quaternion fromRotation, Quaternion toRotation) {
  // The inverse stands on the left, so fromRotation * result = toRotation.
  // GetAngularVelocityFromTo puts it on the right to get the difference in world axes; swapping
  // the order changes the frame.
  return Quaternion::Inverse(fromRotation) * toRotation;
}

Vector3 MathAddons::GetAngularVelocityFromTo(Quaternion fromRotation, Quaternion toRotation, float deltaTime) {
  if (deltaTime == 0.0f) return Vector3::zero;
  const Quaternion q = (toRotation * Quaternion::Inverse(fromRotation)).normalized();
  // Rounding can leave w slightly outside the domain of acos. For a 90 degree turn in 0.5 seconds
  // w is about 0.707, so the angle is 1.571 and the speed 3.14 radians per second.
  const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  const float sinHalf = std::sqrt(Mathf::Max(0.0f, 1.0f - w * w));
  // No turn has no axis.
  if (sinHalf < 1e-6f) return Vector3::zero;
  const Vector3 axis = Vector3{q.x, q.y, q.z} / sinHalf;
  return axis * (2.0f * std::acos(w) / deltaTime);
}

Quaternion MathAddons::RotateByAngularVelocity(Quaternion currentRotation, Vector3 worldAngularVelocityInRadians,
                                               float deltaTime) {
  return EulerRadians(worldAngularVelocityInRadians * deltaTime) * currentRotation;
}

void MathAddons::FormatAngleInDegree(float& angleInDegree) { angleInDegree = WrapAngle(angleInDegree, 360.0f, 180.0f); }

void MathAddons::FormatAngleInRadian(float& angleInRadian) {
  angleInRadian = WrapAngle(angleInRadian, TwoPI, 3.1415927f);
}

float MathAddons::DeltaRadian(float current, float target) {
  // From 3 to -3 radians the plain difference is -6, while the shorter turn returned is about
  // 0.283.
  return detail::ShorterSignedAngleDegrees(current * detail::kRad2Deg, target * detail::kRad2Deg) * detail::kDeg2Rad;
}

float MathAddons::GetYawAngleFromRotation(Quaternion rot) {
  return std::atan2(2.0f * (rot.w * rot.y - rot.x * rot.z), 1.0f - 2.0f * (rot.y * rot.y + rot.z * rot.z)) *
         detail::kRad2Deg;
}

float MathAddons::GetPitchAngleFromRotation(Quaternion rot) {
  return std::atan2(2.0f * (rot.w * rot.x - rot.y * rot.z), 1.0f - 2.0f * (rot.x * rot.x + rot.z * rot.z)) *
         detail::kRad2Deg;
}

float MathAddons::GetRollAngleFromRotation(Quaternion rot) {
  // The clamp keeps rounding from turning asin into NaN; the result lies within [-90, 90] degrees.
  return std::asin(Mathf::Clamp(2.0f * (rot.x * rot.y + rot.z * rot.w), -1.0f, 1.0f)) * detail::kRad2Deg;
}

Quaternion MathAddons::RotationFromYawPitchRoll(float yaw, float pitch, float roll) {
  // The product acts right to left on a vector: roll first, yaw last.
  return Quaternion::AngleAxis(yaw, Vector3::up) * Quaternion::AngleAxis(pitch, Vector3::right) *
         Quaternion::AngleAxis(roll, Vector3::forward);
}

Quaternion MathAddons::AverageQuaternions(std::span<const Quaternion> quaternions) {
  if (quaternions.empty()) return Quaternion::identity;
  Quaternion sum{0.0f, 0.0f, 0.0f, 0.0f};
  for (const Quaternion& q : quaternions) {
    // The first dot product is 0, so the first rotation enters negated and later ones align with
    // it. The average may thus come out as -q, which is the same rotation.
    const float sign = Quaternion::Dot(sum, q) > 0.0f ? 1.0f : -1.0f;
    sum = {sum.x + sign * q.x, sum.y + sign * q.y, sum.z + sign * q.z, sum.w + sign * q.w};
  }
  const float length = std::sqrt(Quaternion::Dot(sum, sum));
  // Written as a negated comparison so that a NaN length also falls back to the first rotation.
  if (!(length > 0.0001f)) return quaternions.front();
  return {sum.x / length, sum.y / length, sum.z / length, sum.w / length};
}

namespace {
// A negative time step would turn drag into a push (and could divide by zero): count it as none.
float DragFactor(float drag, float deltaTime) {
  // The divisor is at least 1, so drag never reverses the velocity: drag 2 over 0.5 seconds halves
  // it.
  return 1.0f / (1.0f + Mathf::Max(drag, 0.0f) * Mathf::Max(deltaTime, 0.0f));
}
}  // namespace

Vector3 MathAddons::DragVelocity(Vector3 velocity, float drag, float deltaTime) {
  return velocity * DragFactor(drag, deltaTime);
}

Vector2 MathAddons::DragVelocity(Vector2 velocity, float drag, float deltaTime) {
  return velocity * DragFactor(drag, deltaTime);
}

float MathAddons::DragVelocity(float velocity, float drag, float deltaTime) {
  return velocity * DragFactor(drag, deltaTime);
}

}  // namespace wx
