#pragma once
// Rotations as unit quaternions. Angles are in degrees. Euler angles apply about Z first, then
// X, then Y, and read back with every component in [0, 360).
#include <iosfwd>
#include <string>

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // A default rotation is the identity rather than the degenerate all-zero quaternion.
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  float operator[](int index) const;
  float& operator[](int index);

  // Euler angles in degrees, each in [0, 360). At the poles (x of 90 or 270) z reads as 0.
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // The rotation as an angle in degrees (0..360) about a unit axis; identity gives 0 about X.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)".
  std::string ToString() const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // A zero axis gives the identity.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // The opposite turn of a unit rotation.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees (0..180) between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  // The identity for a (nearly) zero quaternion.
  static Quaternion Normalize(Quaternion q);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // The rotation whose forward is `forward` and whose up is as close to `upwards` as it can be.
  // A zero forward gives the identity; a forward along `upwards` turns forward onto it directly.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
  // The shortest rotation taking the direction `from` onto `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Turns from `from` towards `to` by at most maxDegreesDelta, without passing `to`.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Combines rotations: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates a vector.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Nearly the same rotation, with the same sign (q and -q, the same turn, are not equal here).
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
