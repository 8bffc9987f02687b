#pragma once
// A fixed state for one virtual button of one player, written in every frame while enabled;
// scenes change it while the game runs. Disabling writes false once, which releases the button.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputButtonOverride : public engine::Behaviour, public IVinputActionAssetSource {
 public:
  VinputButtonOverride();

  int playerId = 0;
  engine::Ref<VinputActionAsset> buttonAction;
  std::string buttonName = "Jump";
  bool button = false;
  bool overrideValue = false;

  std::string_view ButtonName() const { return VinputActionAsset::NameOr(buttonAction, buttonName); }
  bool Button() const { return button; }
  void SetButton(bool value) { button = value; }
  engine::Ref<VinputActionAsset> ActionAsset() const override { return buttonAction; }

  void Update() override;
  void OnDisable() override;
};

}  // namespace wx
