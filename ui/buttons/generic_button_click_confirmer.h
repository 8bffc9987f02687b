#pragma once
// Asks for a second click of the button on its object, within a time-out, to confirm an action:
// the first click starts confirming, a second one in time is the confirmed click, and the
// time-out (on real time), disabling and enabling stop confirming.
#include "engine/component.h"
#include "engine/scene_event.h"

namespace wx {

class GenericButton;

class GenericButtonClickConfirmer : public engine::Behaviour {
 public:
  float timeOutDelay = 1;
  engine::SceneEvent<void> onConfirmStart;
  engine::SceneEvent<void> onConfirmStop;
  engine::SceneEvent<void> onConfirmedClick;
  float confirmTimeElapsed = 0;
  bool isConfirming = false;

  bool IsConfirming() const { return isConfirming; }
  // A change raises onConfirmStart or onConfirmStop; the elapsed time starts again in any case.
  void SetIsConfirming(bool value);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleClicked(GenericButton* button);

  engine::Ref<GenericButton> listened_;
};

}  // namespace wx
