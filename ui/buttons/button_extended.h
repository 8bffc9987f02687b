#pragma once
// The game's button over the engine's UI button: it passes on every pointer, submit, selection
// and move notification of that button as its own event, with the event data untouched, while
// the button is interactable. Pointer clicks and submits also click it; pointer downs press it.
// Board tiles and the local player's pointer input listen to it.
#include "engine/event.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "ui/buttons/generic_button.h"

namespace wx {

class ButtonExtended : public GenericButton,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerUpHandler,
                       public engine::ISubmitHandler,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler,
                       public engine::IMoveHandler {
 public:
  engine::Event<engine::PointerEventData> PointerClicked;
  engine::Event<engine::BaseEventData> Submitted;
  engine::Event<engine::BaseEventData> Selected;
  engine::Event<engine::BaseEventData> Deselected;
  engine::Event<engine::PointerEventData> PointerDown;
  engine::Event<engine::PointerEventData> PointerEntered;
  engine::Event<engine::PointerEventData> PointerExited;
  engine::Event<engine::PointerEventData> PointerUp;
  engine::Event<engine::AxisEventData> Moved;

  ButtonExtended() = default;

  // The UI button's own interactable flag (false, and nothing to set, without a UI button).
  bool Interactable() const override;
  void SetInteractable(bool interactable) override;
  // The UI button and the selectable on its object.
  engine::Button* UiButton() const { return GetComponent<engine::Button>(); }
  engine::Selectable* UiSelectable() const { return GetComponent<engine::Selectable>(); }

  // Submits the UI button's object as a submit press would: whatever handles submit there reacts
  // (the UI button runs its click actions, this one raises Submitted and Clicked). Nothing without
  // a UI button.
  void SimulateButtonClick();
  // Runs the UI button's own click actions only; Clicked is not raised.
  void InvokeButtonOnClick();

  // It works over a UI button on its own object; AddComponent adds one when missing.
  static void RequireComponents(engine::GameObject& sceneObject);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnSelect(engine::BaseEventData& eventData) override;
  void OnDeselect(engine::BaseEventData& eventData) override;
  void OnMove(engine::AxisEventData& eventData) override;
};

}  // namespace wx
