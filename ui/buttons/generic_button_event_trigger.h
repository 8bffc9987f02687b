#pragma once
// Turns a button's pressed and clicked events into bound events of the scene.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "ui/buttons/generic_button.h"

namespace wx {

class GenericButtonEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<GenericButton> button;
  engine::SceneEvent<void> pressed;
  engine::SceneEvent<void> clicked;

  // Without a button it says so, once per enabling, and listens to nothing.
  void OnEnable() override;
  // Called by authoring tools when the component is reset: an empty button becomes the first one
  // on this object or below it, else the first on this object or above it.
  void Reset();

 private:
  void HandlePressed(GenericButton* source);
  void HandleClicked(GenericButton* source);
};

}  // namespace wx
