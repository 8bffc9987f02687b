#pragma once
// Feeds player 0's virtual axes from the engine's named axes of the same names, in every frame.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputAxisByInput : public engine::Behaviour {
 public:
  // The actions' names (those that exist) first, then the names; a name listed twice is written
  // twice and so counts twice unless overrideValue.
  std::vector<engine::Ref<VinputActionAsset>> axisActions;
  std::vector<std::string> axisNames{"Horizontal", "Vertical"};
  bool overrideValue = false;

  void Update() override;
};

}  // namespace wx
