#pragma once
// The UI event system's input source that reads navigation from the virtual input registry, so
// that menus follow the same virtual input as the game. Only the raw axis and the button-down
// queries come from the registry; mouse and touches stay the engine's.
#include <string_view>

#include "engine/input/base_input.h"

namespace wx {

class UiVinput : public engine::BaseInput {
 public:
  int playerId = 0;

  float GetAxisRaw(std::string_view axisName) override;
  bool GetButtonDown(std::string_view buttonName) override;
};

}  // namespace wx
