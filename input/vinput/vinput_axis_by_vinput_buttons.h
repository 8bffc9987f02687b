#pragma once
// Player 0's virtual axis from two virtual buttons: the strength while the positive one is held,
// minus the strength while the negative one is held (both or neither give 0). The buttons are read
// in the frame in which other sources write them, so depending on the order of the frame's calls
// the axis follows them at once or one frame later.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputAxisByVinputButtons : public engine::Behaviour, public IVinputActionAssetSource {
 public:
  engine::Ref<VinputActionAsset> axisAction;
  std::string axisName = "Horizontal";
  engine::Ref<VinputActionAsset> positiveButtonAction;
  std::string positiveVinputButtonName = "HorizontalPositive";
  engine::Ref<VinputActionAsset> negativeButtonAction;
  std::string negativeVinputButtonName = "HorizontalNegative";
  float buttonStrength = 1;
  bool overrideValue = false;

  std::string_view AxisName() const { return VinputActionAsset::NameOr(axisAction, axisName); }
  std::string_view PositiveButtonName() const {
    return VinputActionAsset::NameOr(positiveButtonAction, positiveVinputButtonName);
  }
  std::string_view NegativeButtonName() const {
    return VinputActionAsset::NameOr(negativeButtonAction, negativeVinputButtonName);
  }
  engine::Ref<VinputActionAsset> ActionAsset() const override { return axisAction; }

  void Update() override;
};

}  // namespace wx
