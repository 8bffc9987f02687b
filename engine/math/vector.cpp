/*
 * Implements the float and integer vectors: component access, lengths, angles, interpolation,
 * damping, rounding and text. Operations common to several sizes are written once as templates in
 * the unnamed namespace, and the members forward to them, so a change in a template reaches each
 * size that uses it. Scalar work such as clamping and rounding goes to Mathf, and damping goes to
 * the shared spring step. The integer vectors measure distance in double instead of using the
 * float templates. Indexed writes that miss a component land in per-thread scratch variables,
 * which the quaternion and matrix types borrow too.
 */
#include "engine/math/vector.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <ostream>

#include "engine/math/component_index.h"
#include "engine/math/mathf.h"
#include "engine/math/smooth_damp.h"

namespace engine {

namespace detail {

// The scratch is reset on each call, so a value written through an earlier bad index is not read
// back by the next one. Being thread_local, it lets threads make bad accesses at once without a
// data race. Two references obtained on the same thread refer to the same variable.
float& DiscardedComponent() {
  thread_local float scratch = 0.0f;
  scratch = 0.0f;
  return scratch;
}

// A separate scratch is needed for integers because an int& cannot refer to a float.
int& DiscardedIntComponent() {
  thread_local int scratch = 0;
  scratch = 0;
  return scratch;
}

}  // namespace detail

namespace {

using detail::ComponentAt;
using detail::ComponentValue;

// These tables of member pointers turn an index into a named field, so their order must stay x, y,
// z, w. They avoid treating separate members as an array, which the language does not allow.
constexpr float Vector2::*kVector2Fields[] = {&Vector2::x, &Vector2::y};
constexpr float Vector3::*kVector3Fields[] = {&Vector3::x, &Vector3::y, &Vector3::z};
constexpr float Vector4::*kVector4Fields[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
constexpr int Vector2Int::*kVector2IntFields[] = {&Vector2Int::x, &Vector2Int::y};
constexpr int Vector3Int::*kVector3IntFields[] = {&Vector3Int::x, &Vector3Int::y, &Vector3Int::z};

template <class V>
V Normalized(V v) {
  const float length = v.magnitude();
  // The threshold keeps a tiny length from being divided by. A NaN length fails the comparison as
  // well, so it also gives the default vector.
  return length > detail::kNormalizeThreshold ? v / length : V{};
}

template <class V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  // The zero test prevents a division by zero below. The sign of the step is checked because
  // squaring hides it: with a distance of 3 and a step of -5, 9 <= 25 would wrongly count as
  // arrival, while a negative step is meant to move away from the target.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  // From (0, 0) to (3, 4) with a step of 2, the distance is 5, the direction (0.6, 0.8) and the
  // result (1.2, 1.6).
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitudeImpl(V v, float maxLength) {
  // Comparing squares spares short vectors the square root and returns them unchanged. With a
  // limit of 5, (6, 8) has 100 > 25 and becomes (3, 4).
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

template <class V>
float AngleImpl(V from, V to) {
  const float denominator = from.magnitude() * to.magnitude();
  // A vector of zero or nearly zero length has no direction, so the angle reads as 0 instead of
  // dividing by almost nothing.
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  // The result lies in 0..180 degrees and carries no sign; the SignedAngle methods add it.
  const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

template <class V>
V ProjectImpl(V v, V onNormal) {
  const float sqrLength = V::Dot(onNormal, onNormal);
  // Epsilon is the smallest denormal, so this catches just a squared length of exactly 0,
  // including one that underflowed.
  if (sqrLength < Mathf::Epsilon) return V{};
  // Dividing by the squared length means onNormal need not be a unit vector. Projecting (3, 4, 0)
  // on (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

// The normal must have unit length, as nothing here divides by it. For (1, -1) and the normal (0,
// 1) the dot product is -1, so the result is (1, 1); the opposite normal gives the same.
template <class V>
V ReflectImpl(V direction, V normal) {
  return direction - normal * (2.0f * V::Dot(normal, direction));
}

// The dot product is passed in because the spring step also serves scalars. Limits therefore apply
// to the whole vector's length, not to each component, which keeps the direction of travel. The
// velocity is updated in place and must be carried to the next step by the caller.
template <class V>
V SmoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime,
                                [](V a, V b) { return V::Dot(a, b); });
}

// The distance between integer points, computed wide so that no difference overflows.
double WideSqr(int a, int b) {
  // A double holds each int exactly, so INT_MAX - INT_MIN comes out as 4294967295.
  const double d = static_cast<double>(a) - static_cast<double>(b);
  return d * d;
}

}  // namespace

// Vector2

float Vector2::operator[](int index) const { return ComponentValue(*this, kVector2Fields, index); }
float& Vector2::operator[](int index) {
  return ComponentAt(*this, kVector2Fields, index, detail::DiscardedComponent());
}
float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const { return Normalized(*this); }
std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
float Vector2::Angle(Vector2 from, Vector2 to) { return AngleImpl(from, to); }
// The sign is that of the 2D cross product: from (1, 0) to (0, 1) is +90, and the reverse is -90.
// Opposite vectors whose cross product is 0 give +180, since Sign(0) is 1.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  return AngleImpl(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) { return ReflectImpl(direction, normal); }
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Vector3

float Vector3::operator[](int index) const { return ComponentValue(*this, kVector3Fields, index); }
float& Vector3::operator[](int index) {
  return ComponentAt(*this, kVector3Fields, index, detail::DiscardedComponent());
}
float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const { return Normalized(*this); }
std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
float Vector3::Angle(Vector3 from, Vector3 to) { return AngleImpl(from, to); }
// The axis decides only the sign; the size is the full angle between the vectors, not one measured
// after projecting them onto a plane. From (1, 0, 0) to (0, 1, 0) about (0, 0, 1) is +90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return AngleImpl(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) { return ProjectImpl(v, onNormal); }
// What is left after removing the part along the normal lies in the plane. A zero normal removes
// nothing, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - ProjectImpl(v, planeNormal); }
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) { return ReflectImpl(direction, normal); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Vector4

float Vector4::operator[](int index) const { return ComponentValue(*this, kVector4Fields, index); }
float& Vector4::operator[](int index) {
  return ComponentAt(*this, kVector4Fields, index, detail::DiscardedComponent());
}
float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector4 Vector4::normalized() const { return Normalized(*this); }
std::string Vector4::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", x, y, z, w); }
float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// A t outside 0..1 extrapolates past the ends. At t = 1 rounding may leave the result slightly off
// b.
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) { return ProjectImpl(v, onNormal); }
// Components are chosen separately, so the result may equal neither input. A NaN on either side
// fails the comparison and b's component is taken, here and in Max.
Vector4 Vector4::Min(Vector4 a, Vector4 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}
Vector4 Vector4::Max(Vector4 a, Vector4 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

// Vector2Int

int Vector2Int::operator[](int index) const { return ComponentValue(*this, kVector2IntFields, index); }
int& Vector2Int::operator[](int index) {
  return ComponentAt(*this, kVector2IntFields, index, detail::DiscardedIntComponent());
}
// Going through Distance brings in the wide arithmetic, so large components do not overflow when
// squared.
float Vector2Int::magnitude() const { return Distance(*this, zero); }
std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }
float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
  return static_cast<float>(std::sqrt(WideSqr(a.x, b.x) + WideSqr(a.y, b.y)));
}
// Halves go to the even neighbour, so (2.5, 3.5) becomes (2, 4).
Vector2Int Vector2Int::RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
// Flooring goes down, not towards zero: -0.5 becomes -1, which keeps cells the same width on both
// sides of 0.
Vector2Int Vector2Int::FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

// Vector3Int

int Vector3Int::operator[](int index) const { return ComponentValue(*this, kVector3IntFields, index); }
int& Vector3Int::operator[](int index) {
  return ComponentAt(*this, kVector3IntFields, index, detail::DiscardedIntComponent());
}
float Vector3Int::magnitude() const { return Distance(*this, zero); }
std::string Vector3Int::ToString() const { return fmt::format("({}, {}, {})", x, y, z); }
float Vector3Int::Distance(Vector3Int a, Vector3Int b) {
  return static_cast<float>(std::sqrt(WideSqr(a.x, b.x) + WideSqr(a.y, b.y) + WideSqr(a.z, b.z)));
}
Vector3Int Vector3Int::RoundToInt(Vector3 v) {
  return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}
Vector3Int Vector3Int::FloorToInt(Vector3 v) {
  return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(Vector3 v) {
  return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

// The text is formatted before it reaches the stream, so the stream's precision setting does not
// change the digits.
std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << v.ToString(); }
std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << v.ToString(); }
std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << v.ToString(); }
std::ostream& operator<<(std::ostream& out, const Vector2Int& v) { return out << v.ToString(); }
std::ostream& operator<<(std::ostream& out, const Vector3Int& v) { return out << v.ToString(); }

}  // namespace engine
