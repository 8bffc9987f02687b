#pragma once
// A saved whole number as a settings asset, keyed by the asset's own name. The asset makes its
// saved value (a SavableInt with its name, defaultValue and saveLocation) on first use and keeps
// it; every rule of saved values applies: an equal value changes nothing, the default deletes
// the key, every change raises the saved value's ValueChanged.
//
// Whole numbers from floats: Add, Subtract, UpdateMax and UpdateMin take the nearest one (halves
// to even); SetValueAsFloat truncates toward zero. Sums saturate at the ends of the int range.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "persistence/values/savable_asset.h"
#include "persistence/values/savable_int.h"

namespace wx {

class SavableIntAsset : public SavableAsset {
 public:
  using SavableAsset::SavableAsset;

  int defaultValue = 0;

  // The saved value, made on first use.
  const std::shared_ptr<SavableInt>& Savable() const;

  // The saved value, or defaultValue when nothing is saved.
  virtual int Value() const;
  virtual void SetValue(int value);
  // Removes the saved value, so that defaultValue applies again.
  virtual void Delete();

  // Value > 0; true stores 1, false 0.
  bool ValueAsBool() const { return Value() > 0; }
  void SetValueAsBool(bool value) { SetValue(value ? 1 : 0); }
  float ValueAsFloat() const { return static_cast<float>(Value()); }
  // Truncated toward zero: -2.7 stores -2.
  void SetValueAsFloat(float value);

  // A missing number or asset adds or subtracts nothing.
  void Add(int amount);
  void Add(float amount);
  void Add(const engine::Ref<NumberBehaviour>& number);
  void Add(const engine::Ref<SavableIntAsset>& asset);
  void Subtract(int amount);
  void Subtract(float amount);
  void Subtract(const engine::Ref<NumberBehaviour>& number);
  void Subtract(const engine::Ref<SavableIntAsset>& asset);
  // 1 when the value is 0 or below, else 0.
  void NegateAsBool() { SetValue(Value() <= 0 ? 1 : 0); }
  // Keeps the larger (or smaller) of the value and the given one; a missing number or asset
  // changes nothing.
  void UpdateMax(int value) { SetValue(std::max(Value(), value)); }
  void UpdateMax(float value);
  void UpdateMax(const engine::Ref<NumberBehaviour>& number);
  void UpdateMax(const engine::Ref<SavableIntAsset>& asset);
  void UpdateMin(int value) { SetValue(std::min(Value(), value)); }
  void UpdateMin(float value);
  void UpdateMin(const engine::Ref<NumberBehaviour>& number);
  void UpdateMin(const engine::Ref<SavableIntAsset>& asset);

  // The value; 0 (or the fallback) for a missing asset.
  static int ToInt(const engine::Ref<SavableIntAsset>& asset) { return Get(asset, 0); }
  static int Get(const engine::Ref<SavableIntAsset>& asset, int fallbackValue);
  // A missing asset changes nothing.
  static void Set(const engine::Ref<SavableIntAsset>& asset, int value);

  // The asset's name.
  std::string ToString() const { return name(); }

 private:
  void AddSaturating(long long amount);

  mutable std::shared_ptr<SavableInt> savable_;
};

}  // namespace wx
