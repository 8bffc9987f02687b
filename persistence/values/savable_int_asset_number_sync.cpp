/*
 * Passes reads and writes between the number behaviour and the asset, applying the range on both
 * ways.
 */
#include "persistence/values/savable_int_asset_number_sync.h"

#include "engine/math/mathf.h"

namespace wx {

SavableIntAssetNumberSync::SavableIntAssetNumberSync() {
  RegisterMessage("NegateAsBool", &SavableIntAssetNumberSync::NegateAsBool);
  RegisterMessage("Delete", &SavableIntAssetNumberSync::Delete);
}

float SavableIntAssetNumberSync::Limit(float value) const {
  // The minimum is tested first, which matters when the bounds are crossed: with minimum 5 and
  // maximum 3, 4 gives 5 but 6 gives 3.
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

float SavableIntAssetNumberSync::SyncValue() {
  // Only the result is limited: a stored 7 reads as 1 in the range 0..1, and the asset keeps 7.
  return Limit(static_cast<float>(SavableIntAsset::ToInt(savableIntAsset)));
}

void SavableIntAssetNumberSync::OnValueSet(float value) {
  if (savableIntAsset) savableIntAsset->SetValue(engine::Mathf::ToIntSaturating(Limit(value)));
}

void SavableIntAssetNumberSync::NegateAsBool() {
  if (savableIntAsset) savableIntAsset->NegateAsBool();
}

void SavableIntAssetNumberSync::Delete() {
  if (savableIntAsset) savableIntAsset->Delete();
}

}  // namespace wx
