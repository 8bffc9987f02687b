#pragma once
// The event system's input module for keyboards, pads, mice and touch screens.
//
// Navigation: the raw axes (by name) move the selection; a direction moves once when it is first
// held, again after `repeatDelay` seconds, then `inputActionsPerSecond` times a second while it
// stays held (real time, so that menus work while the game is paused). The submit and cancel
// buttons (by name) notify the selected object when they go down.
//
// Pointers (the left mouse button, or each touch; touches take over while there are any): each
// frame the topmost raycast target under the pointer is the object the pointer is over, and the
// objects it leaves and reaches get exit and enter notifications. A press first selects the
// selectable under the pointer (or clears the selection when it is not selectable), then the
// nearest object at or above the one under the pointer that handles presses gets the down
// notification; the release gives that object the up notification, and a click when it is also
// the click handler under the pointer. A touch that ends leaves every object.
//
// A pressed pointer that moves past the event system's drag threshold drags the nearest object at
// or above the pressed one that handles drags (begin, every move, end at the release); a drag
// of another object than the pressed one takes the press from it, without a click. The mouse
// wheel scrolls the nearest object under the mouse that handles scrolling.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/base_input_module.h"
#include "engine/ui/event_data.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
 public:
  StandaloneInputModule() = default;
  // A copy starts without pointers and without a held direction.
  StandaloneInputModule(const StandaloneInputModule& other);

  const std::string& horizontalAxis() const { return horizontalAxis_; }
  void SetHorizontalAxis(std::string name) { horizontalAxis_ = std::move(name); }
  const std::string& verticalAxis() const { return verticalAxis_; }
  void SetVerticalAxis(std::string name) { verticalAxis_ = std::move(name); }
  const std::string& submitButton() const { return submitButton_; }
  void SetSubmitButton(std::string name) { submitButton_ = std::move(name); }
  const std::string& cancelButton() const { return cancelButton_; }
  void SetCancelButton(std::string name) { cancelButton_ = std::move(name); }
  float inputActionsPerSecond() const { return inputActionsPerSecond_; }
  void SetInputActionsPerSecond(float rate) { inputActionsPerSecond_ = rate; }
  float repeatDelay() const { return repeatDelay_; }
  void SetRepeatDelay(float seconds) { repeatDelay_ = seconds; }

  void Process() override;
  void ActivateModule() override;
  // Lets go of every pointer (pressed objects get their up notification, without a click, and
  // hovered ones their exit) and clears the selection.
  void DeactivateModule() override;
  bool IsPointerOverGameObject(int pointerId) const override;

  // The pointer's state (none for a pointer that is not down or present).
  const PointerEventData* GetPointerData(int pointerId) const;

  static constexpr int kMousePointerId = -1;

 private:
  void ProcessNavigation();
  void ProcessMouse();
  void ProcessTouches();
  std::shared_ptr<PointerEventData> Pointer(int pointerId);
  // Takes a new position and finds what is under it.
  void MovePointer(PointerEventData& pointer, Vector2 position, bool first);
  void Press(PointerEventData& pointer);
  void Release(PointerEventData& pointer);
  void ProcessDrag(PointerEventData& pointer);
  void ProcessScroll(PointerEventData& pointer, Vector2 delta);

  std::string horizontalAxis_ = "Horizontal";
  std::string verticalAxis_ = "Vertical";
  std::string submitButton_ = "Submit";
  std::string cancelButton_ = "Cancel";
  float inputActionsPerSecond_ = 10;
  float repeatDelay_ = 0.5f;

  MoveDirection heldDirection_ = MoveDirection::None;
  float nextMoveTime_ = 0;
  // Shared, so that a pointer being processed outlives a handler that switches the module off.
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
};

}  // namespace engine
