#pragma once
// What the saved whole numbers and floats share: they are stored as they are, and can keep the
// larger or smaller of their value and another.
#include <algorithm>

#include "persistence/values/savable.h"

namespace wx {

template <class T>
class SavableNumber : public TableSavable<T, T> {
 public:
  using TableSavable<T, T>::TableSavable;

  void UpdateMax(T value) { this->SetValue(std::max(this->Value(), value)); }
  void UpdateMin(T value) { this->SetValue(std::min(this->Value(), value)); }

  operator T() const { return this->Value(); }  // NOLINT: implicit on purpose
  // 0 for a missing savable.
  static T ToNumber(const SavableNumber* savable) { return savable ? savable->Value() : T{}; }

 protected:
  T FromStored(T stored) const override { return stored; }
  T ToStored(const T& value) const override { return value; }
};

}  // namespace wx
