#pragma once
// A fixed value for one virtual axis of one player, written in every frame while enabled; scenes
// change it while the game runs. Disabling writes 0 once, so that the axis does not keep the value.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputAxisOverride : public engine::Behaviour, public IVinputActionAssetSource {
 public:
  VinputAxisOverride();

  int playerId = 0;
  engine::Ref<VinputActionAsset> axisAction;
  std::string axisName = "Horizontal";
  float axisValue = 0;
  bool overrideValue = false;

  std::string_view AxisName() const { return VinputActionAsset::NameOr(axisAction, axisName); }
  float AxisValue() const { return axisValue; }
  void SetAxisValue(float value) { axisValue = value; }
  engine::Ref<VinputActionAsset> ActionAsset() const override { return axisAction; }

  void Update() override;
  void OnDisable() override;
};

}  // namespace wx
