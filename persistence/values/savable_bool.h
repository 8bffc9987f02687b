#pragma once
// A saved flag, stored as the whole number 1 or 0; any stored number above 0 reads true.
#include "persistence/values/savable.h"

namespace wx {

class SavableBool : public TableSavable<bool, int> {
 public:
  using TableSavable::TableSavable;

  operator bool() const { return Value(); }  // NOLINT: implicit on purpose
  // False for a missing savable.
  static bool ToBool(const SavableBool* savable) { return savable && savable->Value(); }

 protected:
  bool FromStored(int stored) const override { return stored > 0; }
  int ToStored(const bool& value) const override { return value ? 1 : 0; }
};

}  // namespace wx
