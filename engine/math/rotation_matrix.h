#pragma once
// The 3x3 rotation matrix of a unit quaternion, in any precision: floats for transforms, doubles
// where angles are read back and rounding near the poles matters.
#include <array>

namespace engine::detail {

template <class T>
using Matrix3 = std::array<std::array<T, 3>, 3>;  // [row][column]

template <class T>
Matrix3<T> RotationMatrix(T x, T y, T z, T w) {
  const T xx = x * x, yy = y * y, zz = z * z;
  const T xy = x * y, xz = x * z, yz = y * z;
  const T wx = w * x, wy = w * y, wz = w * z;
  return {{{T(1) - T(2) * (yy + zz), T(2) * (xy - wz), T(2) * (xz + wy)},
           {T(2) * (xy + wz), T(1) - T(2) * (xx + zz), T(2) * (yz - wx)},
           {T(2) * (xz - wy), T(2) * (yz + wx), T(1) - T(2) * (xx + yy)}}};
}

}  // namespace engine::detail
