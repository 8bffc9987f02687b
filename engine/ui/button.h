#pragma once
// A selectable that runs its click actions when it is clicked or submitted while interactable.
#include "engine/scene_event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;

  // The click actions, bound in the scene or added at run time.
  SceneEvent<void> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void Press();
};

}  // namespace engine
