/*
 * Ties two sounds to the events of a button that is looked up once, on waking. The button is
 * remembered so that the listeners come off the same one, and they stay on while the component is
 * disabled.
 */
#include "ui/sounds/generic_button_sound.h"

#include "ui/buttons/generic_button.h"
#include "ui/sounds/interface_sound.h"

namespace wx {

void GenericButtonSound::Awake() {
  button_ = GetComponent<GenericButton>();
  if (!button_) return;
  button_->Pressed.Add(this, &GenericButtonSound::HandlePressed);
  button_->Clicked.Add(this, &GenericButtonSound::HandleClicked);
}

void GenericButtonSound::OnDestroy() {
  // Empty when waking found no button, or when the button was destroyed first.
  if (!button_) return;
  button_->Pressed.Remove(this, &GenericButtonSound::HandlePressed);
  button_->Clicked.Remove(this, &GenericButtonSound::HandleClicked);
}

void GenericButtonSound::HandlePressed(GenericButton*) { PlayInterfaceSound(*this, press); }

void GenericButtonSound::HandleClicked(GenericButton*) { PlayInterfaceSound(*this, click); }

}  // namespace wx
