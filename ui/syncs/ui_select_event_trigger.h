#pragma once
// Scene events when its object is selected and deselected.
#include "engine/component.h"
#include "engine/scene_event.h"
#include "engine/ui/event_handlers.h"

namespace wx {

class UiSelectEventTrigger : public engine::Behaviour, public engine::ISelectHandler, public engine::IDeselectHandler {
 public:
  engine::SceneEvent<void> onSelected;
  engine::SceneEvent<void> onDeselected;

  void OnSelect(engine::BaseEventData&) override { onSelected.Invoke(); }
  void OnDeselect(engine::BaseEventData&) override { onDeselected.Invoke(); }
};

}  // namespace wx
