/*
 * Gates the engine's UI callbacks by the UI button's interactable flag and raises the matching
 * event for those that pass. Clicks, submits and downs then go on to the base class's OnClicked or
 * OnPressed, which ask Interactable() again, so a listener that switches the button off in the
 * first event also prevents the second. The UI button is looked up on every call.
 */
#include "ui/buttons/button_extended.h"

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace wx {

bool ButtonExtended::Interactable() const {
  const engine::Button* button = UiButton();
  return button && button->interactable();
}

void ButtonExtended::SetInteractable(bool interactable) {
  if (engine::Button* button = UiButton()) button->SetInteractable(interactable);
}

void ButtonExtended::SimulateButtonClick() {
  engine::Button* button = UiButton();
  if (!button) return;
  engine::BaseEventData eventData(engine::EventSystem::current(world()));
  engine::ExecuteEvents::Execute<engine::ISubmitHandler>(
      button->gameObject(), [&eventData](engine::ISubmitHandler& handler) { handler.OnSubmit(eventData); });
}

void ButtonExtended::InvokeButtonOnClick() {
  if (engine::Button* button = UiButton()) button->onClick.Invoke();
}

// Calling it again adds nothing, since an existing UI button is kept.
void ButtonExtended::RequireComponents(engine::GameObject& sceneObject) {
  if (!sceneObject.GetComponent<engine::Button>()) sceneObject.AddComponent<engine::Button>();
}

void ButtonExtended::OnPointerClick(engine::PointerEventData& eventData) {
  if (!Interactable()) return;
  PointerClicked.Invoke(eventData);
  OnClicked();
}

void ButtonExtended::OnSubmit(engine::BaseEventData& eventData) {
  if (!Interactable()) return;
  Submitted.Invoke(eventData);
  OnClicked();
}

void ButtonExtended::OnPointerDown(engine::PointerEventData& eventData) {
  if (!Interactable()) return;
  PointerDown.Invoke(eventData);
  OnPressed();
}

void ButtonExtended::OnPointerEnter(engine::PointerEventData& eventData) {
  if (Interactable()) PointerEntered.Invoke(eventData);
}

void ButtonExtended::OnPointerExit(engine::PointerEventData& eventData) {
  if (Interactable()) PointerExited.Invoke(eventData);
}

// An up that arrives after the button was switched off raises nothing, so a listener cannot count
// on one PointerUp for each PointerDown.
void ButtonExtended::OnPointerUp(engine::PointerEventData& eventData) {
  if (Interactable()) PointerUp.Invoke(eventData);
}

void ButtonExtended::OnSelect(engine::BaseEventData& eventData) {
  if (Interactable()) Selected.Invoke(eventData);
}

void ButtonExtended::OnDeselect(engine::BaseEventData& eventData) {
  if (Interactable()) Deselected.Invoke(eventData);
}

void ButtonExtended::OnMove(engine::AxisEventData& eventData) {
  if (Interactable()) Moved.Invoke(eventData);
}

}  // namespace wx
