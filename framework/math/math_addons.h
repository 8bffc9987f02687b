#pragma once
// Arithmetic the engine's maths does not offer directly: inverse interpolation without clamping,
// Bezier points, spring accelerations, the damped step of a rotation, rotation differences and
// angular velocities, yaw/pitch/roll, angle wrapping, averaging rotations and velocity drag.
#include <span>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace wx {

namespace detail {
// The degree-per-radian and radian-per-degree factors these utilities are defined with.
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;
// The largest finite float, which stands for "beyond the end" of an empty range.
inline constexpr float kMaxFloat = 3.40282347e+38f;

// The shorter signed turn from one angle to another, in degrees, in (-180, 180].
float ShorterSignedAngleDegrees(float fromDegrees, float toDegrees);

// The scaled delta time of the current frame of the current world.
float FrameDeltaTime();

// The angle in degrees between two rotations given by the absolute value of their dot product
// (or of the w of their difference); 0 when they are (nearly) the same rotation.
float AngleFromAbsCosine(float cosine);
}  // namespace detail

struct MathAddons {
  static constexpr float TwoPI = 6.2831855f;
  static constexpr float HalfPI = 1.5707964f;

  // Where value lies between a and b without clamping. For an empty range (a equals b) there is
  // no answer, so the result is the largest float beyond it and its negative otherwise.
  static float InverseLerpUnclamped(float a, float b, float value);

  static engine::Vector3 BezierQuadratic(engine::Vector3 pointFrom, engine::Vector3 pointTo,
                                         engine::Vector3 pointControl, float t);

  // The acceleration of a critically damped spring of stiffness k, displaced by dx, on a mass m.
  static float GetCriticalDampingAcceleration(float k, float dx, float velocity, float m);
  static float GetCriticalDampingAcceleration(float k, float dx, float velocity);
  // underdampedIntensity 0 is critical damping, 1 removes all damping (clamped to 0..1).
  static float GetUnderdampedAcceleration(float k, float dx, float velocity, float underdampedIntensity);

  // One step of a critically damped spring turning current towards target. The angular
  // velocity (radians per second about the rotation's own axes) is the spring's state, kept by
  // the caller; maxSpeed is in degrees per second. Without deltaTime: the frame's delta time.
  static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                 engine::Vector3& currentAngularVelocity, float smoothTime);
  static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                 engine::Vector3& currentAngularVelocity, float smoothTime,
                                                 float maxSpeed);
  static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                 engine::Vector3& currentLocalAngularVelocity, float smoothTime,
                                                 float maxSpeed, float deltaTime);

  // The rotation from one to the other, in the frame of fromRotation.
  static engine::Quaternion QuaternionFromToRotation(engine::Quaternion fromRotation, engine::Quaternion toRotation);
  // The world-space angular velocity (axis times radians per second) that turns fromRotation
  // into toRotation in deltaTime. A zero deltaTime gives zero rather than an infinite speed.
  static engine::Vector3 GetAngularVelocityFromTo(engine::Quaternion fromRotation, engine::Quaternion toRotation,
                                                  float deltaTime);
  static engine::Quaternion RotateByAngularVelocity(engine::Quaternion currentRotation,
                                                    engine::Vector3 worldAngularVelocityInRadians, float deltaTime);

  // Rewrite the angle into [-180, 180] degrees (or [-pi, pi] radians).
  static void FormatAngleInDegree(float& angleInDegree);
  static void FormatAngleInRadian(float& angleInRadian);
  // The shorter signed turn from current to target, both in radians; the result is in (-pi, pi].
  static float DeltaRadian(float current, float target);

  static float GetYawAngleFromRotation(engine::Quaternion rot);
  static float GetPitchAngleFromRotation(engine::Quaternion rot);
  static float GetRollAngleFromRotation(engine::Quaternion rot);
  // Yaw about up, then pitch about right, then roll about forward (all degrees): Y * P * R.
  static engine::Quaternion RotationFromYawPitchRoll(float yaw, float pitch, float roll);

  // The rotation halfway between all of them, each taken with the sign that agrees with the
  // running sum so that q and -q (one rotation) do not cancel out. None gives the identity.
  static engine::Quaternion AverageQuaternions(std::span<const engine::Quaternion> quaternions);

  // The velocity after drag over deltaTime. Drag only slows: a negative drag or time step
  // leaves the velocity unchanged.
  static engine::Vector3 DragVelocity(engine::Vector3 velocity, float drag, float deltaTime);
  static engine::Vector2 DragVelocity(engine::Vector2 velocity, float drag, float deltaTime);
  static float DragVelocity(float velocity, float drag, float deltaTime);
};

}  // namespace wx
