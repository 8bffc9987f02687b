#pragma once
// The game's button: pressed and clicked events, raised only while the button is interactable,
// and a clicked flag that other code can poll from the click to the next frame's update. The
// messages "OnClicked" and "OnPressed" sent to its object click and press it.
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace wx {

class GenericButton : public engine::Behaviour {
 public:
  using ButtonEvent = engine::Event<GenericButton*>;

  ButtonEvent Pressed;
  ButtonEvent Clicked;

  // True from an accepted click until the update steps of the following frame have run.
  bool IsClicked() const { return isClicked_; }
  virtual bool Interactable() const = 0;
  virtual void SetInteractable(bool interactable) = 0;

  // Stops the pending clearing of the clicked flag (which then keeps its value).
  void OnDisable() override;

 protected:
  GenericButton();
  GenericButton(const GenericButton& other) : engine::Behaviour(other) {}

  // A click: nothing unless interactable; else the flag is set (and cleared one frame later when
  // the button is active and enabled) and Clicked is raised.
  void OnClicked();
  // A press: Pressed is raised when interactable.
  void OnPressed();

 private:
  static constexpr std::string_view kClearRoutine = "ClearClicked";
  engine::Routine ClearClickedNextFrame();

  bool isClicked_ = false;
};

}  // namespace wx
