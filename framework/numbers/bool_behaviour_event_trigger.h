#pragma once
// Turns a flag's changes into bound events: onChange with the flag, then onTrue or onFalse.
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"
#include "framework/typed_events.h"

namespace wx {

class BoolBehaviourEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<BoolBehaviour> boolBehaviour;
  // Raise the events once on every enable too.
  bool invokeEventOnStart = true;
  BoolEvent onChange;
  engine::SceneEvent<void> onTrue;
  engine::SceneEvent<void> onFalse;

  void OnEnable() override;

  // Authoring reset: a missing flag becomes the one on the own object.
  void Reset();

 private:
  void HandleValueChanged(BoolBehaviour* flag);

  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
