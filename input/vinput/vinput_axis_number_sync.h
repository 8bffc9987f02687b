#pragma once
// Shows one virtual axis of one player as a number from -1 to 1 (its range is fixed), 0 while its
// controller says the reader cannot act.
#include <string>
#include <string_view>

#include "engine/object.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_interactable_controller.h"

namespace wx {

class VinputAxisNumberSync : public NumberBehaviourSyncBase, public IVinputActionAssetSource {
 public:
  engine::Ref<VinputActionAsset> axisAction;
  std::string axisName = "Submit";
  int playerId = 0;
  VinputInteractableController interactableController;

  float MaxValueAsFloat() const override { return 1; }
  float MinValueAsFloat() const override { return -1; }
  std::string_view AxisName() const { return VinputActionAsset::NameOr(axisAction, axisName); }
  engine::Ref<VinputActionAsset> ActionAsset() const override { return axisAction; }

  void Start() override;

 protected:
  float SyncValue() override;
};

}  // namespace wx
