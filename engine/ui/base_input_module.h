#pragma once
// The base of the event system's input modules: a component beside the EventSystem that the
// event system runs every frame while it is the current module.
#include <vector>

#include "engine/component.h"
#include "engine/input/base_input.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Behaviour {
 public:
  // Where the raw input comes from: the BaseInput on the module's object (a plain one is added
  // when there is none), so that a replacement source on that object is found.
  BaseInput* input();
  EventSystem* eventSystem() const;

  // One frame of input.
  virtual void Process() = 0;
  // Called when the module becomes the event system's current module, and by code that switches
  // input back on.
  virtual void ActivateModule() {}
  // Called when the module stops being current, or is disabled while current.
  virtual void DeactivateModule() {}
  virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

  void OnDisable() override;

 protected:
  BaseInputModule() = default;

  // Moves the pointer onto `entered` (none: off every object): the objects it leaves (the old
  // entered object and its parents that are not above the new one) get an exit notification,
  // child first, then those it reaches an enter notification, child first.
  static void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* entered);

 private:
  Ref<BaseInput> input_;
};

}  // namespace engine
