/*
 * Implements integer arithmetic on a saved value held by an asset. The overloads reduce floats,
 * number behaviours and other assets to an int, and sums then pass through AddSaturating. Reads
 * and writes go through the virtual Value and SetValue, so a subclass that overrides them affects
 * the arithmetic as well.
 */
#include "persistence/values/savable_int_asset.h"

#include <algorithm>
#include <limits>

#include "engine/math/mathf.h"

namespace wx {

namespace {
// The nearest whole number, halves to even; saturated, NaN gives 0.
int Nearest(float value) { return engine::Mathf::RoundToInt(value); }
}  // namespace

const std::shared_ptr<SavableInt>& SavableIntAsset::Savable() const {
  // Name, default and location are copied into the saved value here, so changing them on the asset
  // afterwards has no effect on it.
  if (!savable_) savable_ = std::make_shared<SavableInt>(name(), defaultValue, saveLocation);
  return savable_;
}

int SavableIntAsset::Value() const { return Savable()->Value(); }
void SavableIntAsset::SetValue(int value) { Savable()->SetValue(value); }
void SavableIntAsset::Delete() { Savable()->Delete(); }

void SavableIntAsset::SetValueAsFloat(float value) { SetValue(engine::Mathf::ToIntSaturating(value)); }

void SavableIntAsset::AddSaturating(long long amount) {
  // The sum is formed in 64 bits and clamped before narrowing: 2147483647 plus 1 stays 2147483647
  // instead of overflowing.
  const long long sum = static_cast<long long>(Value()) + amount;
  SetValue(
      static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void SavableIntAsset::Add(int amount) { AddSaturating(amount); }
// Only the amount is rounded, before adding: 2.5 adds 2 and 3.5 adds 4.
void SavableIntAsset::Add(float amount) { AddSaturating(Nearest(amount)); }
void SavableIntAsset::Add(const engine::Ref<NumberBehaviour>& number) {
  if (number) Add(number->ValueAsFloat());
}
void SavableIntAsset::Add(const engine::Ref<SavableIntAsset>& asset) {
  if (asset) Add(asset->Value());
}

// Widened before negating, since the negative of -2147483648 does not fit in an int.
void SavableIntAsset::Subtract(int amount) { AddSaturating(-static_cast<long long>(amount)); }
void SavableIntAsset::Subtract(float amount) { Subtract(Nearest(amount)); }
void SavableIntAsset::Subtract(const engine::Ref<NumberBehaviour>& number) {
  if (number) Subtract(number->ValueAsFloat());
}
void SavableIntAsset::Subtract(const engine::Ref<SavableIntAsset>& asset) {
  if (asset) Subtract(asset->Value());
}

// Rounding precedes the comparison: with 3 stored, 3.4 changes nothing and 3.6 stores 4.
void SavableIntAsset::UpdateMax(float value) { UpdateMax(Nearest(value)); }
void SavableIntAsset::UpdateMax(const engine::Ref<NumberBehaviour>& number) {
  if (number) UpdateMax(number->ValueAsFloat());
}
void SavableIntAsset::UpdateMax(const engine::Ref<SavableIntAsset>& asset) {
  if (asset) UpdateMax(asset->Value());
}

void SavableIntAsset::UpdateMin(float value) { UpdateMin(Nearest(value)); }
void SavableIntAsset::UpdateMin(const engine::Ref<NumberBehaviour>& number) {
  if (number) UpdateMin(number->ValueAsFloat());
}
void SavableIntAsset::UpdateMin(const engine::Ref<SavableIntAsset>& asset) {
  if (asset) UpdateMin(asset->Value());
}

int SavableIntAsset::Get(const engine::Ref<SavableIntAsset>& asset, int fallbackValue) {
  return asset ? asset->Value() : fallbackValue;
}

void SavableIntAsset::Set(const engine::Ref<SavableIntAsset>& asset, int value) {
  if (asset) asset->SetValue(value);
}

}  // namespace wx
