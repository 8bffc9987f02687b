#pragma once
// A saved whole number.
#include "persistence/values/savable_number.h"

namespace wx {

class SavableInt : public SavableNumber<int> {
 public:
  using SavableNumber::SavableNumber;
};

}  // namespace wx
