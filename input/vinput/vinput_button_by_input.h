#pragma once
// Feeds player 0's virtual buttons from the engine's named buttons of the same names (held or
// not), in every frame.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class VinputButtonByInput : public engine::Behaviour {
 public:
  // The actions' names (those that exist) first, then the names.
  std::vector<engine::Ref<VinputActionAsset>> buttonActions;
  std::vector<std::string> buttonNames{"Jump", "Fire"};
  bool overrideValue = false;

  void Update() override;
};

}  // namespace wx
