/*
 * Carries range and value one way, from source to target, through the target's setters.
 */
#include "framework/numbers/copy_number_behaviour.h"

namespace wx {

void CopyNumberBehaviour::Copy() {
  if (!target || !source) return;
  // With a target range of 0..10 and a source at 50 of 100, raising the maximum first lets a
  // clamping target accept 50 instead of stopping at 10.
  if (copyMax) target->SetMaxValueAsFloat(source->MaxValueAsFloat());
  if (copyMin) target->SetMinValueAsFloat(source->MinValueAsFloat());
  if (copyValue) target->SetValueAsFloat(source->ValueAsFloat());
}

void CopyNumberBehaviour::Reset() {
  if (!target) target = GetComponent<NumberBehaviour>();
}

}  // namespace wx
