/*
 * Limits a stored number to two bounds that are saved values themselves. Value and SetValue both
 * pass through Limit, and the other operations build on them, so progress, wrapping and random
 * picks need no range check of their own when they store. Changing a bound through the setters
 * also stores the value again. Arithmetic on the bounds is done in 64 bits, since the distance
 * between two ints may not fit an int.
 */
#include "persistence/values/savable_ranged_int_asset.h"

#include <climits>

#include "engine/format.h"
#include "engine/math/mathf.h"
#include "engine/world.h"

namespace wx {

SavableInt& SavableRangedIntAsset::SavableMinValue() const {
  // The name, default and location are taken as they stand at the first call; later calls return
  // the same object.
  if (!savableMinValue_)
    savableMinValue_ = std::make_unique<SavableInt>(name() + "_min", defaultMinValue, saveLocation);
  return *savableMinValue_;
}

SavableInt& SavableRangedIntAsset::SavableMaxValue() const {
  if (!savableMaxValue_)
    savableMaxValue_ = std::make_unique<SavableInt>(name() + "_max", defaultMaxValue, saveLocation);
  return *savableMaxValue_;
}

int SavableRangedIntAsset::Limit(int value) const {
  const int min = MinValue();
  // The minimum wins for values below it even when the bounds are crossed: with 10 and 5, 7 gives
  // 10.
  if (value < min) return min;
  const int max = MaxValue();
  return value > max ? max : value;
}

// Limited on reading too, because DeleteMin and DeleteMax change a bound without storing the value
// again.
int SavableRangedIntAsset::Value() const { return Limit(SavableIntAsset::Value()); }
void SavableRangedIntAsset::SetValue(int value) { SavableIntAsset::SetValue(Limit(value)); }

void SavableRangedIntAsset::SetMinValue(int value) {
  SavableMinValue().SetValue(value);
  // Value already reads within the new range, and this stores it: with 50 stored, a minimum of 60
  // stores 60. Without it the old 50 would come back once the minimum is lowered again.
  SetValue(Value());
}

void SavableRangedIntAsset::SetMaxValue(int value) {
  SavableMaxValue().SetValue(value);
  SetValue(Value());
}

void SavableRangedIntAsset::SetMinValueAsFloat(float value) { SetMinValue(engine::Mathf::RoundToInt(value)); }
void SavableRangedIntAsset::SetMaxValueAsFloat(float value) { SetMaxValue(engine::Mathf::RoundToInt(value)); }

void SavableRangedIntAsset::SetMinValue(const engine::Ref<NumberBehaviour>& number) {
  if (number) SetMinValueAsFloat(number->ValueAsFloat());
}
void SavableRangedIntAsset::SetMaxValue(const engine::Ref<NumberBehaviour>& number) {
  if (number) SetMaxValueAsFloat(number->ValueAsFloat());
}
void SavableRangedIntAsset::SetMinValue(const engine::Ref<SavableIntAsset>& asset) {
  // Passed on as an int, without the float step above, which would round large numbers.
  if (asset) SetMinValue(asset->Value());
}
void SavableRangedIntAsset::SetMaxValue(const engine::Ref<SavableIntAsset>& asset) {
  if (asset) SetMaxValue(asset->Value());
}

void SavableRangedIntAsset::Delete() {
  SavableIntAsset::Delete();
  DeleteMax();
  DeleteMin();
}

float SavableRangedIntAsset::Progress() const {
  const int min = MinValue();
  const int max = MaxValue();
  // A range of one value would divide by zero below.
  if (min == max) return 0;
  const float progress = static_cast<float>(static_cast<double>(Value() - static_cast<long long>(min)) /
                                            static_cast<double>(static_cast<long long>(max) - min));
  return engine::Mathf::Clamp01(progress);
}

void SavableRangedIntAsset::SetProgress(float progress) {
  const int min = MinValue();
  const float span = static_cast<float>(static_cast<long long>(MaxValue()) - min);
  // Rounded, not truncated: 0.25 in 10..20 is 12.5, stored as 12 because halves go to even.
  SetValue(engine::Mathf::RoundToInt(engine::Mathf::Clamp01(progress) * span + static_cast<float>(min)));
}

void SavableRangedIntAsset::LoopAdd(int amount) {
  const long long min = MinValue();
  const long long max = MaxValue();
  long long sum = static_cast<long long>(Value()) + amount;
  // Both ends count, so 0..4 has size 5. A remainder can be negative in C++, hence the size added
  // before the second one: 1 - 3 is -2, which becomes 3.
  const long long size = max - min + 1;
  // The remainder lands where stepping by the size would, without a step per lap.
  if (size > 0)
    sum = min + ((sum - min) % size + size) % size;
  else if (sum < INT_MIN)
    sum = INT_MIN;
  else if (sum > INT_MAX)
    sum = INT_MAX;
  SetValue(static_cast<int>(sum));
}

void SavableRangedIntAsset::LoopAdd(const engine::Ref<NumberBehaviour>& number) {
  LoopAdd(number ? engine::Mathf::RoundToInt(number->ValueAsFloat()) : 0);
}

void SavableRangedIntAsset::Randomize() { SetValue(engine::World::Current().random().Range(MinValue(), MaxValue())); }

void SavableRangedIntAsset::RandomizeIncludingMax() {
  const int min = MinValue();
  const int max = MaxValue();
  engine::Random& random = engine::World::Current().random();
  // Range leaves out its second argument, so the maximum is passed plus one. At INT_MAX that would
  // overflow, so the pick then runs downward from the maximum, leaving out min - 1 instead.
  if (max < min)
    SetValue(min);  // limited to the minimum in any case
  else if (max < INT_MAX)
    SetValue(random.Range(min, max + 1));
  else if (min > INT_MIN)
    SetValue(random.Range(max, min - 1));  // from min - 1 (excluded) to max
  else
    SetValue(static_cast<int>(random.Range(INT_MIN, INT_MAX)));
}

std::string SavableRangedIntAsset::ToString() const {
  return name() + engine::Format(" ({0} ~ {1})", MinValue(), MaxValue());
}

}  // namespace wx
