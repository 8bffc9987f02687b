#pragma once
// Helpers around an animation state machine: events when a named transition starts, stops and
// finishes, and two state behaviours, one that sets a trigger after a random delay in the state and
// one that draws a random integer parameter on entering it.
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/values/random_range.h"

namespace wx {

class AnimatorTransitionEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  int layerIndex = 0;
  // The user name of the transition watched.
  std::string transitionUserName = "Transition";
  engine::SceneEvent<void> onStart;
  engine::SceneEvent<void> onStop;
  // After onStop, when the transition had come far enough to count as done.
  engine::SceneEvent<void> onFinish;
  float finishMinNormalizedTime = 0.8f;
  bool logInfo = false;

  bool InTargetTransition() const { return inTargetTransition; }
  // Raises the events on a change.
  void SetInTargetTransition(bool value);

  void Update() override;

 private:
  bool inTargetTransition = false;
  float lastTransitionNormalizedTime = 0;
};

// Sets a trigger once the state has played for a random while; once each time it is entered.
class SmbDelaySetTrigger : public engine::StateMachineBehaviourOf<SmbDelaySetTrigger> {
 public:
  RandomRangeFloat delayTimeRange{3, 5};
  std::string triggerName;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

 private:
  float delayTime = 3;
  float enterTime = 0;
  bool triggered = false;
};

// Sets an integer parameter to a random value from min up to max (excluded) on entering the state.
class SmbRandomIntOnStateEnter : public engine::StateMachineBehaviourOf<SmbRandomIntOnStateEnter> {
 public:
  int min = 0;
  int max = 3;
  std::string intName = "IdleType";

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace wx
