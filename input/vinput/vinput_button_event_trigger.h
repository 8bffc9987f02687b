#pragma once
// Turns one virtual button of one player into scene events: down and up (with auto-repeat while
// held, when a rate is set) and every change of the held state. While its controller says the
// reader cannot act, it raises no down or up and its state reads released.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/typed_events.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_interactable_controller.h"

namespace wx {

class VinputButtonEventTrigger : public engine::Behaviour, public IVinputActionAssetSource {
 public:
  // Repeats a held button's down and up. The repeats start after repeatDelay plus one interval
  // (1 / inputActionsPerSecond) of holding, count scaled game time, and stop when the button is
  // released or the reader stops being interactable. However many repeats fall in one frame, one
  // down-and-up pair is raised.
  struct ActionRepeater {
    float inputActionsPerSecond = 0;  // 0: no repeat
    float repeatDelay = 0.5f;         // a negative delay counts as 0
    float holdDownTime = 0;           // seconds held, run-time

    bool Enabled() const { return inputActionsPerSecond > 0; }
    // After the trigger's state is updated in the frame.
    void Update(VinputButtonEventTrigger* trigger);

   private:
    // The repeats due after holding for that long.
    double RepeatCount(float hold) const;
  };

  VinputButtonEventTrigger();

  int playerId = 0;
  engine::Ref<VinputActionAsset> buttonAction;
  std::string buttonName = "Jump";
  ActionRepeater actionRepeater;
  VinputInteractableController interactableController;
  engine::SceneEvent<void> onButtonDown;
  engine::SceneEvent<void> onButtonUp;
  BoolEvent onButtonChanged;

  int PlayerId() const { return playerId; }
  void SetPlayerId(int value) { playerId = value; }
  const engine::Ref<VinputActionAsset>& ButtonAction() const { return buttonAction; }
  void SetButtonAction(engine::Ref<VinputActionAsset> action) { buttonAction = std::move(action); }
  // The action's name while it exists, else buttonName.
  std::string_view ButtonName() const { return VinputActionAsset::NameOr(buttonAction, buttonName); }
  // A name that is not empty only takes effect without an action: one that is set is cleared,
  // with a line that says so.
  void SetButtonName(std::string name);
  void SetInputActionsPerSecond(float value) { actionRepeater.inputActionsPerSecond = value; }
  bool ButtonState() const { return buttonState_; }
  // Stores a different state and raises onButtonChanged with it.
  void UpdateButtonState(bool value);
  engine::Ref<VinputActionAsset> ActionAsset() const override { return buttonAction; }

  // Takes the held state as it is (the controller is not asked) and always announces it.
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool buttonState_ = false;
};

}  // namespace wx
