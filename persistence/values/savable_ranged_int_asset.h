#pragma once
// A saved whole number kept inside a saved range: the bounds are saved values of their own (the
// asset's name + "_min" and + "_max", defaulting to defaultMinValue and defaultMaxValue), and the
// value read or written is limited to them. Statistics keep wins within matches this way.
#include <memory>
#include <string>

#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class SavableRangedIntAsset : public SavableIntAsset {
 public:
  using SavableIntAsset::SavableIntAsset;

  int defaultMinValue = 0;
  int defaultMaxValue = 100;

  // The saved bounds, made on first use.
  SavableInt& SavableMinValue() const;
  SavableInt& SavableMaxValue() const;

  int MinValue() const { return SavableMinValue().Value(); }
  int MaxValue() const { return SavableMaxValue().Value(); }
  // Stores the bound, then moves the stored value into the new range.
  void SetMinValue(int value);
  void SetMaxValue(int value);
  float MinValueAsFloat() const { return static_cast<float>(MinValue()); }
  float MaxValueAsFloat() const { return static_cast<float>(MaxValue()); }
  // The nearest whole number, halves to even.
  void SetMinValueAsFloat(float value);
  void SetMaxValueAsFloat(float value);
  // From another number or asset; a missing one changes nothing.
  void SetMinValue(const engine::Ref<NumberBehaviour>& number);
  void SetMaxValue(const engine::Ref<NumberBehaviour>& number);
  void SetMinValue(const engine::Ref<SavableIntAsset>& asset);
  void SetMaxValue(const engine::Ref<SavableIntAsset>& asset);

  // Below the minimum reads as the minimum, else above the maximum as the maximum.
  int Value() const override;
  void SetValue(int value) override;
  // The value, then the maximum, then the minimum.
  void Delete() override;
  void DeleteMax() { SavableMaxValue().Delete(); }
  void DeleteMin() { SavableMinValue().Delete(); }

  // Where the value stands in the range, 0 to 1; 0 for a range of one value.
  float Progress() const;
  void SetProgress(float progress);

  // Adds with wrap-around inside the range (0..4: 3 + 3 gives 1). A range whose maximum is below
  // its minimum has no size to wrap by: the sum is then only limited.
  void LoopAdd(int amount);
  // The number's value to the nearest whole number; 0 for a missing number.
  void LoopAdd(const engine::Ref<NumberBehaviour>& number);

  // From the minimum up to, not including, the maximum (the minimum when they are equal).
  void Randomize();
  // Both bounds included.
  void RandomizeIncludingMax();

  // "name (min ~ max)".
  std::string ToString() const;

 private:
  int Limit(int value) const;

  mutable std::unique_ptr<SavableInt> savableMinValue_;
  mutable std::unique_ptr<SavableInt> savableMaxValue_;
};

}  // namespace wx
