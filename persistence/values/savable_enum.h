#pragma once
// A saved enumeration value, stored as the member's whole number. A stored number that no member
// has is read as that number.
#include <cstdint>
#include <type_traits>

#include "persistence/values/savable.h"

namespace wx {

template <class E>
  requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, std::int32_t>
class SavableEnum : public TableSavable<E, int> {
 public:
  using TableSavable<E, int>::TableSavable;

 protected:
  // Every 32-bit number is a value of an enumeration based on a 32-bit number.
  E FromStored(int stored) const override { return static_cast<E>(stored); }
  int ToStored(const E& value) const override { return static_cast<int>(value); }
};

}  // namespace wx
