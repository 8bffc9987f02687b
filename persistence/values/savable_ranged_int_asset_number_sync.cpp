/*
 * Hands reads, writes and messages on to the ranged asset, keeping no range or value here.
 */
#include "persistence/values/savable_ranged_int_asset_number_sync.h"

#include "engine/math/mathf.h"

namespace wx {

SavableRangedIntAssetNumberSync::SavableRangedIntAssetNumberSync() {
  RegisterMessage("NegateAsBool", &SavableRangedIntAssetNumberSync::NegateAsBool);
  RegisterMessage("Delete", &SavableRangedIntAssetNumberSync::Delete);
}

float SavableRangedIntAssetNumberSync::MaxValueAsFloat() const {
  // The bounds are asked for at each call, so a change to the asset's saved range shows at the
  // next read.
  return savableRangedIntAsset ? savableRangedIntAsset->MaxValueAsFloat() : 1;
}

float SavableRangedIntAssetNumberSync::MinValueAsFloat() const {
  return savableRangedIntAsset ? savableRangedIntAsset->MinValueAsFloat() : 0;
}

float SavableRangedIntAssetNumberSync::SyncValue() {
  return savableRangedIntAsset ? static_cast<float>(savableRangedIntAsset->Value()) : 0;
}

void SavableRangedIntAssetNumberSync::OnValueSet(float value) {
  // No limit is needed before the call, as the asset applies its own: in 0..100, 250.7 becomes 250
  // and is stored as 100.
  if (savableRangedIntAsset) savableRangedIntAsset->SetValue(engine::Mathf::ToIntSaturating(value));
}

void SavableRangedIntAssetNumberSync::NegateAsBool() {
  if (savableRangedIntAsset) savableRangedIntAsset->NegateAsBool();
}

void SavableRangedIntAssetNumberSync::Delete() {
  // The asset's Delete also removes its saved bounds, so the range goes back to its defaults along
  // with the value.
  if (savableRangedIntAsset) savableRangedIntAsset->Delete();
}

}  // namespace wx
