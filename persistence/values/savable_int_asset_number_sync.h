#pragma once
// Shows and edits a saved-number asset as a number behaviour within a range: the value read is
// the asset's, limited to minValue..maxValue (0 without an asset); a written number is limited the
// same way, truncated toward zero and stored in the asset.
#include "engine/object.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class SavableIntAssetNumberSync : public NumberBehaviourSyncBase {
 public:
  SavableIntAssetNumberSync();

  engine::Ref<SavableIntAsset> savableIntAsset;
  float maxValue = 1;
  float minValue = 0;

  float MaxValueAsFloat() const override { return maxValue; }
  void SetMaxValueAsFloat(float value) override { maxValue = value; }
  float MinValueAsFloat() const override { return minValue; }
  void SetMinValueAsFloat(float value) override { minValue = value; }

  // Forwarded to the asset when there is one.
  void NegateAsBool();
  void Delete();

 protected:
  float SyncValue() override;
  void OnValueSet(float value) override;

 private:
  // Below the minimum gives the minimum, else above the maximum the maximum.
  float Limit(float value) const;
};

}  // namespace wx
