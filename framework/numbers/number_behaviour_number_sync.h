#pragma once
// Exposes the range or the progress of another number as a number of its own.
#include "engine/enum_names.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

class NumberBehaviourNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { MaxValue = 0, MinValue = 1, Progress = 2, MaxMinRange = 3 };
  ENGINE_ENUM_NAMES(NumberType, "NumberBehaviourNumberSync.NumberType", MaxValue, MinValue, Progress, MaxMinRange)

  engine::Ref<NumberBehaviour> numberBehaviour;
  NumberType numberType = NumberType::MaxValue;

  // The range follows the exposed property: the single point of the observed bound for MaxValue
  // and MinValue, 0..1 for Progress, 0..largest float for MaxMinRange. Setting it does nothing.
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;

 protected:
  float SyncValue() override;

 private:
  // For MaxValue and MinValue the exposed number is the single point of the observed bound; 0
  // for the other types and without an observed number.
  float ObservedBound() const;
};

}  // namespace wx
