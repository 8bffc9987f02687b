#pragma once
// Turns a state's begin and end into events that the scene binds. It follows its state while it
// is enabled; enabled while the state is current, it fires the begin event at once (and only
// once in that frame, should the state also begin in it).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "flow/fsm/go_fsm_state.h"

namespace wx {

class GoFsmStateEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<GoFsmState> goFsmState;
  engine::SceneEvent<void> onBegin;
  engine::SceneEvent<void> onEnd;
  // The frame in which onBegin fired because the state was current at enable; -1 for none.
  int timeFrameInvokedBeganByIsCurrentState = -1;

  GoFsmStateEventTrigger();
  GoFsmStateEventTrigger(const GoFsmStateEventTrigger& other)
      : Behaviour(other), goFsmState(other.goFsmState), onBegin(other.onBegin), onEnd(other.onEnd) {}

  GoFsmState* State() const { return goFsmState.get(); }
  // Another state is followed at once while the trigger is enabled.
  void SetState(GoFsmState* state);
  // The state on the target's object (none when it has none); nothing for no target.
  void SetStateByTransform(const engine::Transform* target);

  void OnEnable() override;
  void OnDisable() override;
  // Called by authoring tools when the component is reset: an empty state becomes the state on
  // this object.
  void Reset();

 private:
  void Listen();
  void StopListening();
  void HandleBegan(GoFsmState* state);
  void HandleEnded(GoFsmState* state);

  // The state whose events reach this trigger.
  engine::Ref<GoFsmState> listened_;
};

}  // namespace wx
