/*
 * Provides small value types for points, directions and integer coordinates, together with the
 * arithmetic on them. Vectors are plain copies with public components, so nothing here is shared
 * or owned. Each type has its own add, subtract and scale operators, and templates limited by the
 * concepts in detail build negation, scalar-first products and compound assignment on top of
 * those. A further vector type therefore needs its own operators first and then a place in the
 * concept. Integer vectors widen to float implicitly, while the way back goes through a named
 * rounding function.
 */
#pragma once
// Float and integer vectors of a left-handed, Y-up, Z-forward world. Float vectors compare equal
// within a small tolerance; integer vectors exactly. Integer arithmetic wraps on overflow (as
// two's complement hardware does) instead of being undefined.
#include <concepts>
#include <iosfwd>
#include <string>

namespace engine {

namespace detail {
// What an out-of-range component index refers to: reads give 0 and writes are dropped.
float& DiscardedComponent();
// The int vectors need a target of their own, since an int& cannot bind to a float.
int& DiscardedIntComponent();

// Signed overflow is undefined and is rejected in constant expressions, while unsigned arithmetic
// is modular, so the sum is taken unsigned and cast back. With 32-bit int, 2147483647 + 1 becomes
// 2147483648u and returns as -2147483648.
constexpr int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
constexpr int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
// The low bits of a product are the same for signed and unsigned operands, so results that fit are
// exact: -3 * 5 still gives -15. Larger ones keep only the low 32 bits: 65536 * 65536 gives 0.
constexpr int WrapMul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }

// Two float vectors are equal when the squared length of their difference is below this.
inline constexpr float kVectorEqualitySqrTolerance = 9.99999944e-11f;
// Vectors this short or shorter normalise to zero.
inline constexpr float kNormalizeThreshold = 1e-5f;
}  // namespace detail

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Only declared here, because the struct is still incomplete inside its own body and cannot hold
  // constexpr members of its own type. The values follow right after the struct.
  static const Vector2 zero, one, up, down, left, right;

  float operator[](int index) const;
  // Overload resolution picks this one for a non-const vector even when the caller only reads. The
  // reference it returns must not be kept longer than the vector itself.
  float& operator[](int index);

  float magnitude() const;
  // Needs no square root, so it works in constant expressions and is the cheaper way to compare
  // lengths: compare with the limit squared, as (3, 4) gives 25 for length 5. Components beyond
  // about 1.8e19 square to infinity.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }
  // "(x.xx, y.yy)".
  std::string ToString() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // t is not limited, so it also extrapolates: from 2 to 6 at t = 1.5 gives 8. At t = 1 the result
  // can miss b through rounding when the ends differ greatly in size: from 1e8 to 1, b - a rounds
  // to -1e8 and the result is 0.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  // Angle in degrees, positive when turning counter-clockwise from `from` to `to`.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Chooses per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2). A
  // comparison with NaN is false, which selects b's component.
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // currentVelocity is state that the caller owns and this call may change. Keep one variable for
  // each value being smoothed and pass the same one every time.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};

// inline lets every source file that includes the header share one object, and constexpr makes the
// value usable in constant expressions although the member was declared const.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(Vector2 v, float d) { return {v.x * d, v.y * d}; }
// A zero divisor is not checked: at run time, IEEE floats give infinities, or NaN for a zero
// component.
constexpr Vector2 operator/(Vector2 v, float d) { return {v.x / d, v.y / d}; }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z keeps its member initialiser, 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Flat vectors and points convert both ways, dropping or zeroing z, as game code expects.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}       // NOLINT: implicit on purpose
  // Since conversion works in both directions, adding a Vector2 to a Vector3 is ambiguous: each
  // operator+ would need one operand converted. Convert one side explicitly to choose whether z
  // survives.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT

  static const Vector3 zero, one, up, down, left, right, forward, back;

  float operator[](int index) const;
  float& operator[](int index);

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  // "(x.xx, y.yy, z.zz)".
  std::string ToString() const;

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the operands negates the result. In this world's axes right x up
  // gives forward: (1, 0, 0) and (0, 1, 0) yield (0, 0, 1). Parallel inputs or a zero vector give
  // zero, so check before normalising the result into an axis.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle in degrees, signed by the side of `axis` the turn from `from` to `to` goes round.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 v, float d) { return {v.x * d, v.y * d, v.z * d}; }
constexpr Vector3 operator/(Vector3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }

// Unlike Vector2 and Vector3, this type has no implicit conversions, so code must state what w
// should be when it builds one from a smaller vector.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Vector4 zero, one;

  float operator[](int index) const;
  float& operator[](int index);

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }
  // "(x.xx, y.yy, z.zz, w.ww)".
  std::string ToString() const;

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b);
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  // Not constexpr, unlike the Vector2 and Vector3 versions, so it cannot be used in constant
  // expressions.
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  static Vector4 Project(Vector4 v, Vector4 onNormal);
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b);
  static Vector4 Max(Vector4 a, Vector4 b);
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator*(Vector4 v, float d) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
constexpr Vector4 operator/(Vector4 v, float d) { return {v.x / d, v.y / d, v.z / d, v.w / d}; }

namespace detail {
// same_as asks for the exact type, which keeps the integer vectors out of the tolerant comparison
// and the float scaling below. They have their own exact versions.
template <class V>
concept FloatVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;
}  // namespace detail

// Multiplying by -1 turns a zero component into -0, which still compares equal to 0.
template <detail::FloatVector V>
constexpr V operator-(V v) {
  return v * -1.0f;
}
// The inner call has the vector on the left, so it reaches the type's own operator and does not
// recurse into this template.
template <detail::FloatVector V>
constexpr V operator*(float d, V v) {
  return v * d;
}
template <detail::FloatVector V>
constexpr V& operator*=(V& a, float d) {
  return a = a * d;
}
template <detail::FloatVector V>
constexpr V& operator/=(V& a, float d) {
  return a = a / d;
}
// Equal when the squared length of the difference is below the tolerance.
template <detail::FloatVector V>
constexpr bool operator==(V a, V b) {
  // The limit of about 1e-10 is squared, so vectors up to roughly 0.00001 apart are equal:
  // 0.000005 gives 2.5e-11 and passes, 0.00002 gives 4e-10 and fails. Equality is not transitive:
  // of three points spaced 0.000008 apart, neighbours match but the ends do not, so do not pair it
  // with hashing. The tolerance is absolute; from 128 upwards neighbouring floats already differ
  // by more. A NaN component makes the result false, even against itself.
  return (a - b).sqrMagnitude() < detail::kVectorEqualitySqrTolerance;
}

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  // Floats hold integers exactly only up to 16777216, so 16777217 becomes 16777216. No division is
  // declared here for integer vectors, so (3, 4) / 2 goes through this conversion and gives the
  // float vector (1.5, 2).
  constexpr operator Vector2() const {  // NOLINT: implicit on purpose
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  static const Vector2Int zero, one, up, down, left, right;

  int operator[](int index) const;
  int& operator[](int index);

  float magnitude() const;
  // The sum can wrap, even to a negative number: (50000, 0) gives -1794967296. Use it to compare
  // lengths only while components stay within 32767 either way, where the sum still fits.
  constexpr int sqrMagnitude() const { return detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)); }
  // "(x, y)".
  std::string ToString() const;

  static float Distance(Vector2Int a, Vector2Int b);
  static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) {
    return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y)};
  }
  static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // Component-wise saturating conversions (see Mathf).
  static Vector2Int RoundToInt(Vector2 v);
  static Vector2Int FloorToInt(Vector2 v);
  static Vector2Int CeilToInt(Vector2 v);
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
  return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
  return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
}
// Subtracting from zero reuses the wrapping subtraction, so the lowest int, which has no positive
// counterpart, negates to itself.
constexpr Vector2Int operator-(Vector2Int v) { return Vector2Int{} - v; }
// The factor must be an int. With a float factor the call is ambiguous, as this overload matches
// the vector exactly and the Vector2 one matches the scalar; convert the vector first.
constexpr Vector2Int operator*(Vector2Int v, int d) { return {detail::WrapMul(v.x, d), detail::WrapMul(v.y, d)}; }
constexpr Vector2Int operator*(int d, Vector2Int v) { return v * d; }
// Both sides must be integer vectors. Comparing with a Vector2 does not compile, because the
// tolerant template cannot deduce one type from two.
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  // An implicit chain allows a single user-defined conversion, so this does not also let a
  // Vector3Int pass as a Vector2.
  constexpr operator Vector3() const {  // NOLINT: implicit on purpose
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  static const Vector3Int zero, one, up, down, left, right, forward, back;

  int operator[](int index) const;
  int& operator[](int index);

  float magnitude() const;
  constexpr int sqrMagnitude() const {
    // With three squares to add, the sum is sure to fit only while components stay within 26754
    // either way; beyond that it may wrap.
    return detail::WrapAdd(detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)), detail::WrapMul(z, z));
  }
  // "(x, y, z)".
  std::string ToString() const;

  static float Distance(Vector3Int a, Vector3Int b);
  static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
    return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y), detail::WrapMul(a.z, b.z)};
  }
  static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3Int RoundToInt(Vector3 v);
  static Vector3Int FloorToInt(Vector3 v);
  static Vector3Int CeilToInt(Vector3 v);
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
  return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
  return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int v) { return Vector3Int{} - v; }
constexpr Vector3Int operator*(Vector3Int v, int d) {
  return {detail::WrapMul(v.x, d), detail::WrapMul(v.y, d), detail::WrapMul(v.z, d)};
}
constexpr Vector3Int operator*(int d, Vector3Int v) { return v * d; }
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

namespace detail {
// Covers all five types because each has operator+ and operator- on its own type. Scaling in place
// remains limited to float vectors, so integer code writes v = v * 2.
template <class V>
concept AnyVector = FloatVector<V> || std::same_as<V, Vector2Int> || std::same_as<V, Vector3Int>;
}  // namespace detail

// V is deduced from both operands and must agree, so adding a Vector2 to a Vector3 in place needs
// an explicit conversion. b is a copy, which keeps a += a correct.
template <detail::AnyVector V>
constexpr V& operator+=(V& a, V b) {
  return a = a + b;
}
template <detail::AnyVector V>
constexpr V& operator-=(V& a, V b) {
  return a = a - b;
}

// Printing for logs and test failure messages: the ToString() text.
std::ostream& operator<<(std::ostream& out, const Vector2& v);
std::ostream& operator<<(std::ostream& out, const Vector3& v);
std::ostream& operator<<(std::ostream& out, const Vector4& v);
// Without an overload of its own an integer vector would convert to Vector2 and print as floats.
std::ostream& operator<<(std::ostream& out, const Vector2Int& v);
std::ostream& operator<<(std::ostream& out, const Vector3Int& v);

}  // namespace engine
