/*
 * Turns accepted clicks and presses into events and keeps the clicked flag up through a named
 * routine.
 */
#include "ui/buttons/generic_button.h"

#include <string>

namespace wx {

GenericButton::GenericButton() {
  RegisterMessage("OnClicked", &GenericButton::OnClicked);
  RegisterMessage("OnPressed", &GenericButton::OnPressed);
}

void GenericButton::OnClicked() {
  if (!Interactable()) return;
  isClicked_ = true;
  // Scheduled before Clicked is raised, so a listener that disables the button stops this clearing
  // too.
  if (isActiveAndEnabled()) StartRoutine(std::string(kClearRoutine), ClearClickedNextFrame());
  Clicked.Invoke(this);
}

void GenericButton::OnPressed() {
  if (Interactable()) Pressed.Invoke(this);
}

void GenericButton::OnDisable() { StopRoutine(kClearRoutine); }

engine::Routine GenericButton::ClearClickedNextFrame() {
  co_await engine::NextFrame();
  isClicked_ = false;
}

}  // namespace wx
