/*
 * Forwards the assigned button's two events to scene events while this component is enabled,
 * dropping the source button on the way.
 */
#include "ui/buttons/generic_button_event_trigger.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace wx {

void GenericButtonEventTrigger::OnEnable() {
  // Checked only here: a button assigned later is listened to from the next enabling on.
  if (!button) {
    engine::Log::InfoFormat(this, "{0}.button is null!", this);
    return;
  }
  ListenWhileEnabled(button->Pressed, this, &GenericButtonEventTrigger::HandlePressed);
  ListenWhileEnabled(button->Clicked, this, &GenericButtonEventTrigger::HandleClicked);
}

void GenericButtonEventTrigger::Reset() {
  if (button) return;
  button = GetComponentInChildren<GenericButton>(true);
  if (!button) button = GetComponentInParent<GenericButton>(true);
}

void GenericButtonEventTrigger::HandlePressed(GenericButton*) { pressed.Invoke(); }

void GenericButtonEventTrigger::HandleClicked(GenericButton*) { clicked.Invoke(); }

}  // namespace wx
