#pragma once
// Shows a ranged saved number as a number behaviour: the range is the asset's (0..1 without one)
// and cannot be set here; a written value is truncated toward zero and stored, which limits it.
#include "engine/object.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "persistence/values/savable_ranged_int_asset.h"

namespace wx {

class SavableRangedIntAssetNumberSync : public NumberBehaviourSyncBase {
 public:
  SavableRangedIntAssetNumberSync();

  engine::Ref<SavableRangedIntAsset> savableRangedIntAsset;

  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;
  // Forwarded to the asset when there is one.
  void NegateAsBool();
  void Delete();

 protected:
  float SyncValue() override;
  void OnValueSet(float value) override;
};

}  // namespace wx
