#include "engine/math/quaternion.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "engine/math/component_index.h"
#include "engine/math/mathf.h"
#include "engine/math/rotation_matrix.h"

namespace engine {

namespace {

constexpr float Quaternion::*kQuaternionFields[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w};

// Below this the two directions of LookRotation are treated as parallel.
constexpr float kParallelSqrTolerance = 1e-12f;
// Dot products above this are the same rotation (matching operator==).
constexpr float kSameRotationDot = 0.999999f;
// Where Slerp falls back to a normalised lerp, to avoid dividing by a vanishing sine.
constexpr float kSlerpLinearDot = 0.9995f;
// |cos(x)| below this reads as a pole (x = +-90), where only y - z or y + z is defined.
constexpr double kPoleCosine = 5e-4;

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees in [0, 360), with tiny negative values (and -0) read as 0.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped) + 0.0f;
  return result >= 360.0f ? 0.0f : result;
}

// The quaternion of an orthonormal basis given as its columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Divide by the largest of the four candidates so the square root stays well away from 0.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

float Quaternion::operator[](int index) const { return detail::ComponentValue(*this, kQuaternionFields, index); }

float& Quaternion::operator[](int index) {
  return detail::ComponentAt(*this, kQuaternionFields, index, detail::DiscardedComponent());
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion n = normalized();
  const auto m = detail::RotationMatrix<double>(n.x, n.y, n.z, n.w);
  // The matrix is Ry(y) * Rx(x) * Rz(z): m[1][2] = -sin(x); the rest pair up as sines/cosines.
  const double cosX = std::hypot(m[0][2], m[2][2]);
  double ex = std::atan2(-m[1][2], cosX);
  double ey = 0.0;
  double ez = 0.0;
  if (cosX > kPoleCosine) {
    ey = std::atan2(m[0][2], m[2][2]);
    ez = std::atan2(m[1][0], m[1][1]);
  } else {
    // At a pole only the sum or difference of y and z is known: put it all in y.
    ex = m[1][2] < 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    ey = std::atan2(-m[2][0], m[0][0]);
  }
  constexpr double kToDegrees = 180.0 / std::numbers::pi;
  return {WrapDegrees(ex * kToDegrees), WrapDegrees(ey * kToDegrees), WrapDegrees(ez * kToDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion n = normalized();
  n.w = Mathf::Clamp(n.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(n.w) * Mathf::Rad2Deg;
  const float sinHalf = std::sqrt(Mathf::Max(0.0f, 1.0f - n.w * n.w));
  if (sinHalf < 1e-6f) {
    angle = 0.0f;
    axis = Vector3::right;
    return;
  }
  axis = Vector3{n.x, n.y, n.z} / sinHalf;
}

std::string Quaternion::ToString() const { return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w); }

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const float length = axis.magnitude();
  if (!(length > 0.0f)) return identity;
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const Vector3 v = axis * (std::sin(half) / length);
  return {v.x, v.y, v.z, std::cos(half)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > kSameRotationDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float length = std::sqrt(Dot(q, q));
  if (!(length > 1e-12f)) return identity;
  return Scaled(q, 1.0f / length);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Go the short way round: q and -q are the same turn.
  if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
  return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Dot(a, b);
  if (dot < 0.0f) {
    b = Scaled(b, -1.0f);
    dot = -dot;
  }
  if (dot > kSlerpLinearDot) return LerpUnclamped(a, b, t);
  const float theta = std::acos(Mathf::Min(dot, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Normalize(Sum(Scaled(a, wa), Scaled(b, wb)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  if (r.sqrMagnitude() < kParallelSqrTolerance) return FromToRotation(Vector3::forward, f);
  r = r.normalized();
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.normalized();
  const Vector3 t = to.normalized();
  if (f == Vector3::zero || t == Vector3::zero) return identity;
  const float dot = Vector3::Dot(f, t);
  if (dot >= kSameRotationDot) return identity;
  if (dot <= -kSameRotationDot) {
    // Opposite directions: half a turn about any axis at right angles to `from`.
    Vector3 axis = Vector3::Cross(Vector3::right, f);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, f);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 axis = Vector3::Cross(f, t);
  return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) { return out << q.ToString(); }

}  // namespace engine
