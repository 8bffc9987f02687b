#pragma once
// Small companions of a transition manager that give its moves consequences without code: bound
// events on its moves, a number that mirrors its progress, a hide that follows a show, a canvas
// group that takes input only while fully shown, and a component that re-targets a move
// transition. Each works on the manager of its own object unless it names another.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "transitions/transform_transitions.h"
#include "transitions/transition_manager.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class TransitionManagerEventTrigger : public engine::Behaviour {
 public:
  // Whether "started" means the move was asked for (before its delay) or really began.
  enum class StartedEventType { Started = 0, Triggered = 1 };
  ENGINE_ENUM_NAMES(StartedEventType, "TransitionManagerEventTrigger.StartedEventType", Started, Triggered)

  // None: the manager on this object.
  engine::Ref<TransitionManager> transitionManager;
  bool ignoreInstantTransition = false;
  StartedEventType inStartedEventType = StartedEventType::Started;
  engine::SceneEvent<void> transitionInStarted;
  engine::SceneEvent<void> transitionInCompleted;
  StartedEventType outStartedEventType = StartedEventType::Started;
  engine::SceneEvent<void> transitionOutStarted;
  engine::SceneEvent<void> transitionOutCompleted;

  void Awake() override;

 private:
  // A trigger on the manager's own object still reports after the manager switched it off.
  void Raise(engine::SceneEvent<void>& event, bool isInstant);
  void OnInStarted(TransitionManager*, bool isInstant, TransitionManager::StateTypes) {
    Raise(transitionInStarted, isInstant);
  }
  void OnInCompleted(TransitionManager*, bool isInstant, TransitionManager::StateTypes) {
    Raise(transitionInCompleted, isInstant);
  }
  void OnOutStarted(TransitionManager*, bool isInstant, TransitionManager::StateTypes) {
    Raise(transitionOutStarted, isInstant);
  }
  void OnOutCompleted(TransitionManager*, bool isInstant, TransitionManager::StateTypes) {
    Raise(transitionOutCompleted, isInstant);
  }

  engine::Ref<TransitionManager> listened_;
};

// A read-only number from 0 to 1: the progress of a value transition (0 without one).
class TransitionManagerProgressSync : public NumberBehaviourSyncBase {
 public:
  engine::Ref<ValueTransitionManager> valueTransition;

  float MaxValueAsFloat() const override { return 1; }

 protected:
  float SyncValue() override { return valueTransition ? valueTransition->ProgressValue() : 0.f; }
};

// Hides its object's manager once it is fully shown, after `delay` seconds (at once for none).
class TransitionOutWhenInCompleted : public engine::Behaviour {
 public:
  float delay = 0;
  // Count the delay on real time.
  bool ignoreTimeScale = false;

  TransitionManager* Transition() const { return GetComponent<TransitionManager>(); }
  float Delay() const { return delay; }
  // 0 or less stores 0.
  void SetDelay(float seconds) { delay = seconds > 0 ? seconds : 0; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnInCompleted(TransitionManager*, bool, TransitionManager::StateTypes);
  void OnOutTriggered(TransitionManager*, bool, TransitionManager::StateTypes) { StopPending(); }
  void StopPending();
  static engine::Routine HideAfterDelay(engine::Ref<TransitionOutWhenInCompleted> self);

  engine::Ref<TransitionManager> listened_;
  detail::FreshOnCopy<engine::RoutineHandle> pending_;
};

// The canvas group on its object takes input (and, when asked, blocks pointers) only while the
// manager is fully in: from the in move's completion to the real start of the out move.
class CanvasGroupInteractableByTransition : public engine::Behaviour {
 public:
  bool setInteractable = true;
  // Kept for scenes; the canvas groups here have no raycast-blocking flag to set.
  bool setBlockRaycasts = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  void OnMove(TransitionManager*, bool, TransitionManager::StateTypes) { Refresh(); }

  engine::Ref<TransitionManager> listened_;
};

// Re-targets a move transition: its durations and its two ends, for scenes to bind. Nothing
// happens without a target or while it moves; after a change, with autoOutForReadyAfterModified,
// the target waits at its new out end.
class MoveTransitionModifier : public engine::Behaviour {
 public:
  engine::Ref<MoveTransitionManager> targetTran;
  // Negative: leave the duration alone.
  float newDurationIn = -999;
  float newDurationOut = -999;
  engine::Vector3 newPosIn;
  engine::Vector3 newPosOut;
  bool autoOutForReadyAfterModified = true;

  MoveTransitionModifier();

  void ModifyAll();
  void ModifyPoseIn();
  void ModifyPoseOut();
  void ModifyDurationIn();
  void ModifyDurationOut();
  // The target's in position becomes the new out position.
  void GetTranPosInAsNewOut();
  void SetCurrentPositionToIn();
  void SetCurrentPositionToOut();
  void MoveTaretTranToMyIn();
  void MoveTaretTranToMyOut();

 private:
  // The target when it can be changed now.
  MoveTransitionManager* Modifiable() const;
  void Ready(MoveTransitionManager* target);
};

}  // namespace wx
