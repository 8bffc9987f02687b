/*
 * Turns the moves of a TransitionManager into side effects: scene events, a delayed hide, a canvas
 * group switched on or off, and new ends for a move. The listening components look their manager
 * up in Awake or OnEnable, keep it in listened_ and react in its callbacks, which count on the
 * manager having set its new state before it raises an event. MoveTransitionModifier listens to
 * nothing: it acts when called and changes its target's ends and durations only between moves.
 */
#include "transitions/transition_glue.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"

namespace wx {

using StateTypes = TransitionManager::StateTypes;

// --- Event trigger -------------------------------------------------------------------------------

void TransitionManagerEventTrigger::Awake() {
  TransitionManager* manager = transitionManager ? transitionManager.get() : GetComponent<TransitionManager>();
  if (!manager) return;
  // Raise compares this manager's object with its own. The two StartedEventType fields are read
  // once, here, so a later change does not rebind the trigger.
  listened_ = manager;
  using T = TransitionManagerEventTrigger;
  (inStartedEventType == StartedEventType::Triggered ? manager->TransitionInTriggered : manager->TransitionInStarted)
      .Add(this, &T::OnInStarted);
  manager->TransitionInCompleted.Add(this, &T::OnInCompleted);
  (outStartedEventType == StartedEventType::Triggered ? manager->TransitionOutTriggered : manager->TransitionOutStarted)
      .Add(this, &T::OnOutStarted);
  manager->TransitionOutCompleted.Add(this, &T::OnOutCompleted);
}

void TransitionManagerEventTrigger::Raise(engine::SceneEvent<void>& event, bool isInstant) {
  // TransitionOutComplete can switch the manager's object off before it raises
  // TransitionOutCompleted, so a trigger on that object is already inactive when the report
  // arrives; without this exception the report would be lost. A trigger elsewhere stays silent
  // while inactive.
  const bool onManagersObject = listened_ && listened_->gameObject() == gameObject();
  if (!isActiveAndEnabled() && !onManagersObject) return;
  if (ignoreInstantTransition && isInstant) return;
  event.Invoke();
}

// --- Hide after show -----------------------------------------------------------------------------

void TransitionOutWhenInCompleted::Awake() {
  TransitionManager* manager = Transition();
  if (!manager) return;
  listened_ = manager;
  manager->TransitionInCompleted.Add(this, &TransitionOutWhenInCompleted::OnInCompleted);
  // An out move asked for by anyone cancels the wait, so an old countdown cannot cut a later show
  // short.
  manager->TransitionOutTriggered.Add(this, &TransitionOutWhenInCompleted::OnOutTriggered);
}

void TransitionOutWhenInCompleted::OnDestroy() {
  StopPending();
  if (!listened_) return;
  listened_->TransitionInCompleted.Remove(this, &TransitionOutWhenInCompleted::OnInCompleted);
  listened_->TransitionOutTriggered.Remove(this, &TransitionOutWhenInCompleted::OnOutTriggered);
}

void TransitionOutWhenInCompleted::StopPending() {
  engine::RoutineHandle& pending = pending_.value;
  if (pending.IsRunning()) world().routines().Stop(pending);
  pending = {};
}

// The manager is already In here, so TransitionOut can be called straight from the event. Calling
// TransitionIn on a manager that is In raises the event again, and the delay then restarts from
// zero.
void TransitionOutWhenInCompleted::OnInCompleted(TransitionManager* manager, bool, StateTypes) {
  if (delay <= 0) {
    manager->TransitionOut();
    return;
  }
  StopPending();
  // The manager's object is the one shown; the wait runs on it.
  pending_.value = manager->StartRoutine(HideAfterDelay(this));
}

// Adds up frame times until they reach the delay, which is read anew each frame, so SetDelay also
// affects a running wait. With a delay of 0.5 and frames of 0.2 s, elapsed goes 0.2, 0.4, 0.6 and
// the hide comes on the third frame.
engine::Routine TransitionOutWhenInCompleted::HideAfterDelay(engine::Ref<TransitionOutWhenInCompleted> self) {
  float elapsed = 0;
  while (self && elapsed < self->delay) {
    co_await engine::NextFrame();
    if (!self) co_return;
    const engine::Clock& clock = self->world().time();
    elapsed += self->ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  }
  if (!self) co_return;
  // Cleared first because TransitionOut raises TransitionOutTriggered, whose handler calls
  // StopPending; that would otherwise find the handle of the routine running this line.
  self->pending_.value = {};
  if (TransitionManager* manager = self->Transition()) manager->TransitionOut();
}

// --- Canvas group --------------------------------------------------------------------------------

void CanvasGroupInteractableByTransition::Refresh() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  auto* manager = GetComponent<TransitionManager>();
  // An object without a manager counts as fully shown.
  const bool on = !manager || manager->IsStateIn();
  if (setInteractable) group->SetInteractable(on);
}

void CanvasGroupInteractableByTransition::OnEnable() {
  // Catches up with moves made while this component was off and not subscribed.
  Refresh();
  auto* manager = GetComponent<TransitionManager>();
  if (!manager) return;
  listened_ = manager;
  manager->TransitionInCompleted.Add(this, &CanvasGroupInteractableByTransition::OnMove);
  manager->TransitionOutStarted.Add(this, &CanvasGroupInteractableByTransition::OnMove);
}

void CanvasGroupInteractableByTransition::OnDisable() {
  if (!listened_) return;
  listened_->TransitionInCompleted.Remove(this, &CanvasGroupInteractableByTransition::OnMove);
  listened_->TransitionOutStarted.Remove(this, &CanvasGroupInteractableByTransition::OnMove);
  listened_ = nullptr;
}

// --- Move modifier -------------------------------------------------------------------------------

MoveTransitionModifier::MoveTransitionModifier() {
  using M = MoveTransitionModifier;
  RegisterMessage("ModifyAll", &M::ModifyAll);
  RegisterMessage("ModifyPoseIn", &M::ModifyPoseIn);
  RegisterMessage("ModifyPoseOut", &M::ModifyPoseOut);
  RegisterMessage("ModifyDurationIn", &M::ModifyDurationIn);
  RegisterMessage("ModifyDurationOut", &M::ModifyDurationOut);
  RegisterMessage("GetTranPosInAsNewOut", &M::GetTranPosInAsNewOut);
  RegisterMessage("SetCurrentPositionToIn", &M::SetCurrentPositionToIn);
  RegisterMessage("SetCurrentPositionToOut", &M::SetCurrentPositionToOut);
  RegisterMessage("MoveTaretTranToMyIn", &M::MoveTaretTranToMyIn);
  RegisterMessage("MoveTaretTranToMyOut", &M::MoveTaretTranToMyOut);
}

// A delayed move counts as moving from its trigger on, so the ends cannot change during the delay
// either.
MoveTransitionManager* MoveTransitionModifier::Modifiable() const {
  MoveTransitionManager* target = targetTran.get();
  return target && !target->IsInTransition() ? target : nullptr;
}

void MoveTransitionModifier::Ready(MoveTransitionManager* target) {
  if (autoOutForReadyAfterModified) target->TransitionOut(true);
}

void MoveTransitionModifier::ModifyAll() {
  MoveTransitionManager* target = Modifiable();
  if (!target) return;
  target->SetDurationIn(newDurationIn);
  target->SetDurationOut(newDurationOut);
  target->SetPositionIn(newPosIn);
  target->SetPositionOut(newPosOut);
  Ready(target);
}

void MoveTransitionModifier::ModifyPoseIn() {
  if (MoveTransitionManager* target = Modifiable()) {
    target->SetPositionIn(newPosIn);
    Ready(target);
  }
}

void MoveTransitionModifier::ModifyPoseOut() {
  if (MoveTransitionManager* target = Modifiable()) {
    target->SetPositionOut(newPosOut);
    Ready(target);
  }
}

void MoveTransitionModifier::ModifyDurationIn() {
  MoveTransitionManager* target = Modifiable();
  // A negative duration returns before Ready, so the target is not sent out; 0 is accepted.
  if (!target || newDurationIn < 0) return;
  target->SetDurationIn(newDurationIn);
  Ready(target);
}

void MoveTransitionModifier::ModifyDurationOut() {
  MoveTransitionManager* target = Modifiable();
  if (!target || newDurationOut < 0) return;
  target->SetDurationOut(newDurationOut);
  Ready(target);
}

// Changes only newPosOut; the target receives it with ModifyPoseOut or ModifyAll. Call it before
// ModifyPoseIn, which overwrites the position read here.
void MoveTransitionModifier::GetTranPosInAsNewOut() {
  if (MoveTransitionManager* target = Modifiable()) newPosOut = target->PositionIn();
}

// Also works during a move, and then stores the position of that moment.
void MoveTransitionModifier::SetCurrentPositionToIn() {
  if (targetTran) newPosIn = targetTran->transform()->localPosition();
}

void MoveTransitionModifier::SetCurrentPositionToOut() {
  if (targetTran) newPosOut = targetTran->transform()->localPosition();
}

// Sets the transform alone: the manager's state and ends stay as they were.
void MoveTransitionModifier::MoveTaretTranToMyIn() {
  if (targetTran) targetTran->transform()->SetLocalPosition(newPosIn);
}

void MoveTransitionModifier::MoveTaretTranToMyOut() {
  if (targetTran) targetTran->transform()->SetLocalPosition(newPosOut);
}

}  // namespace wx
