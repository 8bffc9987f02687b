/*
 * Derives a value and its range from one property of the observed number. For the two bound types
 * the value, minimum and maximum come from ObservedBound, so they agree.
 */
#include "framework/numbers/number_behaviour_number_sync.h"

#include <limits>

namespace wx {

float NumberBehaviourNumberSync::ObservedBound() const {
  if (!numberBehaviour) return 0;
  if (numberType == NumberType::MaxValue) return numberBehaviour->MaxValueAsFloat();
  if (numberType == NumberType::MinValue) return numberBehaviour->MinValueAsFloat();
  return 0;
}

float NumberBehaviourNumberSync::MaxValueAsFloat() const {
  // The ranges of Progress and MaxMinRange are fixed, so they hold even without an observed
  // number.
  if (numberType == NumberType::Progress) return 1;
  if (numberType == NumberType::MaxMinRange) return std::numeric_limits<float>::max();
  return ObservedBound();
}

float NumberBehaviourNumberSync::MinValueAsFloat() const {
  if (numberType == NumberType::Progress || numberType == NumberType::MaxMinRange) return 0;
  return ObservedBound();
}

float NumberBehaviourNumberSync::SyncValue() {
  if (!numberBehaviour) return 0;
  if (numberType == NumberType::Progress) return numberBehaviour->Progress();
  // An observed range of -5 to 20 reads 25.
  if (numberType == NumberType::MaxMinRange)
    return numberBehaviour->MaxValueAsFloat() - numberBehaviour->MinValueAsFloat();
  return ObservedBound();
}

}  // namespace wx
