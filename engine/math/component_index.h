#pragma once
// Indexed access to the fields of small maths types, with a defined result out of range.
#include <cstddef>

namespace engine::detail {

// The field at index, else outOfRange (which the caller makes read 0 and drop writes).
template <class V, class T, std::size_t N>
T& ComponentAt(V& v, T V::*const (&fields)[N], int index, T& outOfRange) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return outOfRange;
  return v.*fields[index];
}

// The field at index, else 0.
template <class V, class T, std::size_t N>
T ComponentValue(const V& v, T V::*const (&fields)[N], int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return T{};
  return v.*fields[index];
}

}  // namespace engine::detail
