#pragma once
// A saved 32-bit float. Values are the same only when exactly equal, so a NaN is a change every
// time it is written.
#include "persistence/values/savable_number.h"

namespace wx {

class SavableFloat : public SavableNumber<float> {
 public:
  using SavableNumber::SavableNumber;
};

}  // namespace wx
