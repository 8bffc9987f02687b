#include "ui/buttons/generic_button_event_trigger.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

void GenericButtonEventTrigger::OnEnable() {
  if (!button) {
    engine::Log::InfoFormat(this, "{0}.button is null!", this);
    return;
  }
  listened_ = button;
  button->Pressed.Add(this, &GenericButtonEventTrigger::HandlePressed);
  button->Clicked.Add(this, &GenericButtonEventTrigger::HandleClicked);
}

void GenericButtonEventTrigger::OnDisable() {
  if (!listened_) return;
  listened_->Pressed.Remove(this, &GenericButtonEventTrigger::HandlePressed);
  listened_->Clicked.Remove(this, &GenericButtonEventTrigger::HandleClicked);
  listened_ = nullptr;
}

void GenericButtonEventTrigger::Reset() {
  if (button) return;
  button = GetComponentInChildren<GenericButton>(true);
  if (!button) button = GetComponentInParent<GenericButton>(true);
}

void GenericButtonEventTrigger::HandlePressed(GenericButton*) { pressed.Invoke(); }

void GenericButtonEventTrigger::HandleClicked(GenericButton*) { clicked.Invoke(); }

}  // namespace wx
