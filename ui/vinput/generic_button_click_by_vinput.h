#pragma once
// Clicks the button on its object when a virtual button of player 0 goes down: it sends the
// message "OnClicked" to its object. By default it clicks at most once per enabling, and only
// while the interface's input module is live.
#include <string>

#include "engine/component.h"

namespace wx {

class GenericButtonClickByVinput : public engine::Behaviour {
 public:
  std::string buttonName = "Submit";
  // Only while the current event system has a current input module that is active and enabled.
  bool activeByUiInput = true;
  bool triggerOnce = true;
  // Clicks sent since enabled.
  int clickTimes = 0;

  void OnEnable() override { clickTimes = 0; }
  void Update() override;

 private:
  bool UiInputIsLive() const;
};

}  // namespace wx
