/*
 * Polls one virtual button per frame and turns it into scene events. Update raises the down and up
 * edges first, then stores the held state through UpdateButtonState, and last runs the repeater,
 * which times its repeats from that stored state. Event handlers can change the name, the action
 * or the gate while this runs, so the order and the second question to the controller matter.
 */
#include "input/vinput/vinput_button_event_trigger.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

double VinputButtonEventTrigger::ActionRepeater::RepeatCount(float hold) const {
  const double delay = repeatDelay > 0 ? repeatDelay : 0.0;
  const double held = hold - delay;
  return std::floor(static_cast<double>(inputActionsPerSecond) * (held > 0 ? held : 0.0));
}

void VinputButtonEventTrigger::ActionRepeater::Update(VinputButtonEventTrigger* trigger) {
  if (!engine::IsAlive(trigger) || !Enabled()) return;
  const double before = RepeatCount(holdDownTime);
  holdDownTime = trigger->ButtonState() ? holdDownTime + trigger->world().time().deltaTime() : 0.f;
  // Only a rise of the count raises the pair. On release the time falls to 0, so the count cannot
  // rise and nothing is raised.
  if (RepeatCount(holdDownTime) > before) {
    trigger->onButtonDown.Invoke();
    trigger->onButtonUp.Invoke();
  }
}

VinputButtonEventTrigger::VinputButtonEventTrigger() {
  RegisterMessage("SetPlayerId", &VinputButtonEventTrigger::SetPlayerId);
  RegisterMessage("SetButtonName", &VinputButtonEventTrigger::SetButtonName);
  RegisterMessage("SetInputActionsPerSecond", &VinputButtonEventTrigger::SetInputActionsPerSecond);
  RegisterMessage("UpdateButtonState", &VinputButtonEventTrigger::UpdateButtonState);
  // The argument may be a plain object reference or an already typed one; an argument of neither
  // type leaves the action null and so clears buttonAction.
  RegisterMessage("SetButtonAction", MessageHandler([](engine::Object& self, const std::any& arg) {
                    engine::Ref<VinputActionAsset> action;
                    if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&arg))
                      action = object->As<VinputActionAsset>();
                    else if (const auto* typed = std::any_cast<engine::Ref<VinputActionAsset>>(&arg))
                      action = *typed;
                    static_cast<VinputButtonEventTrigger&>(self).SetButtonAction(std::move(action));
                  }));
}

void VinputButtonEventTrigger::SetButtonName(std::string name) {
  if (buttonAction && !name.empty()) {
    buttonAction = nullptr;
    engine::Log::Info("Set buttonAction to null to make set ButtonName (" + name + ") take effect.", this);
  }
  buttonName = std::move(name);
}

void VinputButtonEventTrigger::UpdateButtonState(bool value) {
  if (value == buttonState_) return;
  buttonState_ = value;
  onButtonChanged.Invoke(value);
}

void VinputButtonEventTrigger::OnEnable() {
  // Stored directly, because UpdateButtonState would stay silent when the state is unchanged.
  buttonState_ = Vinput::GetButton(playerId, ButtonName());
  onButtonChanged.Invoke(buttonState_);
}

void VinputButtonEventTrigger::Start() { interactableController.Initialize(gameObject()); }

void VinputButtonEventTrigger::Update() {
  // A copy, since a handler may replace the name or the action that the view points into; the
  // whole frame then uses one name.
  const std::string name(ButtonName());
  if (interactableController.IsInteractable()) {
    if (Vinput::GetButtonDown(playerId, name)) onButtonDown.Invoke();
    if (Vinput::GetButtonUp(playerId, name)) onButtonUp.Invoke();
  }
  // Handlers above may have changed what the controller answers.
  UpdateButtonState(interactableController.IsInteractable() && Vinput::GetButton(playerId, name));
  actionRepeater.Update(this);
}

}  // namespace wx
