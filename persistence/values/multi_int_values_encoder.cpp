/*
 * Packs a list of ranged values into one int and unpacks it by walking the same list backwards.
 * Decoding needs the same ranges in the same order as encoding, since the int carries only the
 * digits. With 3 in 0..9 and 6 in 5..7 the result is 3 + 1 * 10 = 13.
 */
#include "persistence/values/multi_int_values_encoder.h"

#include <algorithm>
#include <climits>

#include "engine/log.h"
#include "persistence/values/wrapping_int.h"

namespace wx {

MultiIntValuesEncoder::RangedInt::RangedInt(int min, int max, int value) {
  // The smallest int has no int below it, so a range ending there starts it instead.
  if (max == INT_MIN) max = INT_MIN + 1;
  // The line above keeps max - 1 from overflowing. A range 5..5 becomes 4..5.
  if (min > max - 1) min = max - 1;
  min_ = min;
  max_ = max;
  SetValue(value);
}

// Takes a long long so that a zero-based value plus the minimum is clamped before it could
// overflow an int.
void MultiIntValuesEncoder::RangedInt::SetValue(long long value) {
  value_ = static_cast<int>(std::clamp<long long>(value, min_, max_));
}

int MultiIntValuesEncoder::RangedInt::ZeroBasedValue() const { return wrapping::Subtract(value_, min_); }

int MultiIntValuesEncoder::RangedInt::PossibleValuesCount() const {
  return wrapping::Add(wrapping::Subtract(max_, min_), 1);
}

void MultiIntValuesEncoder::AddRangedInt(int min, int max, int value) {
  rangedIntSequence_.emplace_back(min, max, value);
}

int MultiIntValuesEncoder::Item(int index) const {
  return InRange(index) ? rangedIntSequence_[static_cast<size_t>(index)].Value() : -1;
}

void MultiIntValuesEncoder::SetItem(int index, int value) {
  if (InRange(index)) rangedIntSequence_[static_cast<size_t>(index)].SetValue(value);
}

int MultiIntValuesEncoder::MinAt(int index) const {
  return InRange(index) ? rangedIntSequence_[static_cast<size_t>(index)].Min() : 0;
}

int MultiIntValuesEncoder::MaxAt(int index) const {
  return InRange(index) ? rangedIntSequence_[static_cast<size_t>(index)].Max() : 0;
}

int MultiIntValuesEncoder::CountsProduct() const {
  int product = 1;
  for (const RangedInt& entry : rangedIntSequence_) product = wrapping::Multiply(product, entry.PossibleValuesCount());
  return product;
}

int MultiIntValuesEncoder::EncodeToSingleInt() const {
  int sum = 0;
  int weight = 1;
  for (const RangedInt& entry : rangedIntSequence_) {
    sum = wrapping::Add(sum, wrapping::Multiply(entry.ZeroBasedValue(), weight));
    weight = wrapping::Multiply(weight, entry.PossibleValuesCount());
  }
  // The error does not stop the call: the wrapped sum is still returned.
  if (weight < 0) engine::Log::Error("MultiIntValuesEncoder max encoded int > int.Max");
  return sum;
}

void MultiIntValuesEncoder::DecodeFromSingleInt(int encodedInt) {
  int divider = CountsProduct();
  for (int i = Count() - 1; i >= 0; --i) {
    RangedInt& entry = rangedIntSequence_[static_cast<size_t>(i)];
    // Turns the product of the counts up to this entry into the entry's own weight. For 13 above:
    // 30 / 3 = 10, 13 / 10 = 1 gives 5 + 1 = 6, and the remainder 3 goes to the first entry.
    divider = wrapping::Divide(divider, entry.PossibleValuesCount());
    // A product that wrapped can shrink to 0, which could not serve as the next divisor.
    if (divider == 0) divider = 1;
    const int q = wrapping::Divide(encodedInt, divider);
    entry.SetZeroBasedValue(q);
    if (i > 0) encodedInt = wrapping::Subtract(encodedInt, wrapping::Multiply(q, divider));
  }
}

}  // namespace wx
