#pragma once
// A 4x4 transform matrix stored column by column, for points and directions of the world.
#include <array>
#include <iosfwd>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Matrix4x4 {
  // Column-major: the element at (row, column) is values[column * 4 + row].
  std::array<float, 16> values{};

  // The zero matrix.
  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : values{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
               column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  static const Matrix4x4 zero, identity;

  // Element access; out of range reads 0 and drops writes.
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  // Vector4::zero out of range.
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;

  // A point through the full matrix, divided by the resulting w (when that is not 0).
  Vector3 MultiplyPoint(Vector3 point) const;
  // A point through an affine transform: rotation, scale and translation, no projection.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // A direction: rotation and scale only.
  Vector3 MultiplyVector(Vector3 vector) const;

  // The zero matrix when this one cannot be inverted.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  // "[m00 m01 m02 m03; ...]" row by row, five decimals.
  std::string ToString() const;

  // Translation, then rotation, then scale applied to a point: T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Column by column, with the vectors' tolerance.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}  // namespace engine
