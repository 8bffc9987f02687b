/*
 * Builds 4x4 transforms from position, rotation and scale, combines and inverts them, and applies
 * them to points and directions. The index arithmetic sits behind the bounds-checked element
 * operators, on which the column and row getters are built. Matrix-by-vector multiplication is the
 * core: the point and direction methods call it with a w of 1 or 0, and the matrix product calls
 * it once per column. Translation, rotation and scale on their own are the combined builder with
 * the other two parts left neutral.
 */
#include "engine/math/matrix4x4.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>

#include "engine/math/rotation_matrix.h"

namespace engine {

namespace {

bool InRange(int index) { return index >= 0 && index < 4; }

// Callers check both indices first. Row 1 of column 3 lands in slot 3 * 4 + 1 = 13, the y
// translation.
std::size_t Slot(int row, int column) { return static_cast<std::size_t>(column * 4 + row); }

// Narrowing a finite double beyond the float range is undefined; such entries become infinite.
float NarrowToFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // NaN fails both comparisons and goes through the cast, staying NaN.
  if (d > kMax) return std::numeric_limits<float>::infinity();
  if (d < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
  return InRange(row) && InRange(column) ? values[Slot(row, column)] : 0.0f;
}

// An index out of range yields a per-thread scratch float, so the caller's assignment is still a
// valid write but reaches no matrix.
float& Matrix4x4::operator()(int row, int column) {
  return InRange(row) && InRange(column) ? values[Slot(row, column)] : detail::DiscardedComponent();
}

Vector4 Matrix4x4::GetColumn(int index) const {
  if (!InRange(index)) return Vector4::zero;
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  if (!InRange(index)) return Vector4::zero;
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 r = *this * Vector4{point.x, point.y, point.z, 1.0f};
  // A w of 0 is a point at infinity: there is no finite image to divide into.
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  return Vector3{r.x, r.y, r.z} / r.w;
}

// The w is computed and dropped. With a bottom row of 0, 0, 0, 1, as TRS builds, it would be 1, so
// the result matches MultiplyPoint without the division.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  const Vector4 r = *this * Vector4{point.x, point.y, point.z, 1.0f};
  return {r.x, r.y, r.z};
}

// The w of 0 cancels column 3, which holds the translation. Scaling stays in the result, so a unit
// direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
  const Vector4 r = *this * Vector4{vector.x, vector.y, vector.z, 0.0f};
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Expansion by 2x2 minors of the top two rows (s) and the bottom two rows (c), in double so
  // that nearly singular transforms keep their precision.
  auto a = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Only an exact zero counts as singular; a tiny determinant goes on and can give huge or
  // infinite entries. A NaN or infinite element also ends here, because it spreads into the
  // determinant.
  if (det == 0.0 || !std::isfinite(det)) return zero;

  // The cofactors are laid out already transposed, so dividing by the determinant gives the
  // inverse directly. For a scale of (2, 4, 5), s0 = 8, c5 = 5 and det = 40; the first entry is 4
  // * 5 = 20, and 20 / 40 = 0.5.
  const double adjugate[4][4] = {
      {a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
       a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3},
      {-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
       -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1},
      {a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
       a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0},
      {-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
       -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0},
  };
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result(row, column) = NarrowToFloat(adjugate[row][column] / det);
    }
  }
  return result;
}

// The constructor takes columns, so handing it the rows swaps the two.
Matrix4x4 Matrix4x4::transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }

std::string Matrix4x4::ToString() const {
  std::string text = "[";
  for (int row = 0; row < 4; ++row) {
    const Vector4 r = GetRow(row);
    text += fmt::format("{}{:.5f} {:.5f} {:.5f} {:.5f}", row == 0 ? "" : "; ", r.x, r.y, r.z, r.w);
  }
  return text + "]";
}

// Multiplying each rotation column by one scale component gives R * S without a matrix product,
// and the position goes into column 3 unscaled. The rotation must have unit length, since
// RotationMatrix does not normalise it.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto r = detail::RotationMatrix<float>(rotation.x, rotation.y, rotation.z, rotation.w);
  return {{r[0][0] * scale.x, r[1][0] * scale.x, r[2][0] * scale.x, 0.0f},
          {r[0][1] * scale.y, r[1][1] * scale.y, r[2][1] * scale.y, 0.0f},
          {r[0][2] * scale.z, r[1][2] * scale.z, r[2][2] * scale.z, 0.0f},
          {position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::identity, Vector3::one); }

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }

// Each column of the product is a applied to that column of b, so b acts first on a vector and a
// second.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int column = 0; column < 4; ++column) {
    const Vector4 c = a * b.GetColumn(column);
    for (int row = 0; row < 4; ++row) result(row, column) = c[row];
  }
  return result;
}

// The product is the sum of the columns weighted by the vector's components, which is why w alone
// decides how much of column 3 is added.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int column = 0; column < 4; ++column) {
    if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) { return out << m.ToString(); }

}  // namespace engine
