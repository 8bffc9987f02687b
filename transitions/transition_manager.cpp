/*
 * Runs the state machine that shows and hides an object. A move goes from triggered, through an
 * optional delay, to started, then to DoTransitionIn or DoTransitionOut, and settles in
 * TransitionInComplete or TransitionOutComplete. The current state, the previous one and the
 * pending delay sit together in state_, and the state is changed before the matching event is
 * raised, so listeners see the new one. Delays run on one shared object per world, not on the
 * manager's own object, which may be switched off while it waits to be shown.
 */
#include "transitions/transition_manager.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

using StateTypes = TransitionManager::StateTypes;

namespace {
// The world's slot for the shared delay runner.
constexpr char kDelayRunnerSlot = 0;
}  // namespace

void TransitionManager::SetState(StateTypes state) {
  RunState& run = state_.value;
  // Setting the same state again must not touch prevState: it would become equal to state, and the
  // events would lose the state the move came from.
  if (state == run.state) return;
  run.prevState = run.state;
  run.state = state;
}

void TransitionManager::Activate() {
  if (autoActivate) gameObject()->SetActive(true);
}

void TransitionManager::Deactivate() {
  if (autoActivate) gameObject()->SetActive(false);
}

void TransitionManager::TransitionIn(bool instant) {
  // Settles an unset manager at its out end first, so the in move has a pose to start from. The
  // two methods cannot call each other endlessly, because TransitionOut does the reverse only when
  // outWhenAwake is false.
  if (outWhenAwake && State() == StateTypes::Unkown) TransitionOut(true);
  switch (State()) {
    case StateTypes::In:
      // Already in: no move runs, but the completion is reported again to listeners.
      TransitionInCompleted(this, instant, StateTypes::In);
      return;
    case StateTypes::TransitionIn:
      if (!instant) return;  // the running move goes on
      Activate();
      // During the delay the started event has not been raised yet, so it is raised now. The test
      // has to come before the stop, which clears the pending handle.
      if (HasPendingDelay()) TransitionInStarted(this, true, PrevState());
      StopAllDelayedTransition();
      DoTransitionIn(true, PrevState());
      return;
    case StateTypes::Unkown:
    case StateTypes::Out:
    case StateTypes::TransitionOut:
      break;
  }
  StopAllDelayedTransition();
  // Set before Activate, since switching the object on can run Awake and OnEnable, which would
  // hide it again if the state still read Unkown or Out.
  SetState(StateTypes::TransitionIn);
  if (instant || delayIn <= 0) {
    Activate();
    TransitionInTriggered(this, instant, PrevState());
    TransitionInStarted(this, instant, PrevState());
    DoTransitionIn(instant, PrevState());
    return;
  }
  // The object is not activated yet; DoTransitionAfterDelay does that when the delay is over.
  TransitionInTriggered(this, false, PrevState());
  StartDelayed(true);
}

void TransitionManager::TransitionOut(bool instant) {
  if (!outWhenAwake && State() == StateTypes::Unkown) TransitionIn(true);
  switch (State()) {
    case StateTypes::Out:
      TransitionOutComplete(instant);
      return;
    case StateTypes::TransitionOut:
      if (!instant) return;
      if (HasPendingDelay()) TransitionOutStarted(this, true, PrevState());
      StopAllDelayedTransition();
      DoTransitionOut(true, PrevState());
      return;
    case StateTypes::Unkown:
    case StateTypes::In:
    case StateTypes::TransitionIn:
      break;
  }
  // A manager that has never settled has no pose to move from.
  const bool isInstant = instant || State() == StateTypes::Unkown;
  StopAllDelayedTransition();
  SetState(StateTypes::TransitionOut);
  TransitionOutTriggered(this, isInstant, PrevState());
  if (isInstant || delayOut <= 0) {
    TransitionOutStarted(this, isInstant, PrevState());
    DoTransitionOut(isInstant, PrevState());
    return;
  }
  StartDelayed(false);
}

void TransitionManager::Transit(bool isIn, bool instant) {
  if (isIn)
    TransitionIn(instant);
  else
    TransitionOut(instant);
}

void TransitionManager::TransitionInversely() {
  const StateTypes state = State();
  // Unkown counts as the side that outWhenAwake names: with it set the manager goes in, without it
  // out.
  if (state == StateTypes::Out || state == StateTypes::TransitionOut || (state == StateTypes::Unkown && outWhenAwake))
    TransitionIn();
  else
    TransitionOut();
}

// Unlike TransitionIn and TransitionOut, does nothing when already on or heading for the wanted
// side, so no completion is repeated. From Unkown either value starts a move.
void TransitionManager::SetIsStateIn(bool isIn) {
  if (isIn) {
    if (!IsInOrTransitionIn()) TransitionIn();
  } else if (State() != StateTypes::Out && State() != StateTypes::TransitionOut) {
    TransitionOut();
  }
}

bool TransitionManager::IsInTransition() const {
  return State() == StateTypes::TransitionIn || State() == StateTypes::TransitionOut;
}

bool TransitionManager::IsOutOrUnkown() const { return State() == StateTypes::Unkown || State() == StateTypes::Out; }

bool TransitionManager::IsInOrTransitionIn() const {
  return State() == StateTypes::In || State() == StateTypes::TransitionIn;
}

void TransitionManager::TransitionInComplete(bool instant) {
  const StateTypes left = State();
  SetState(StateTypes::In);
  TransitionInCompleted(this, instant, left);
}

void TransitionManager::TransitionOutComplete(bool instant) {
  const StateTypes left = State();
  // Has to precede Deactivate: OnDisable would take a state still at TransitionOut for an
  // interrupted move and set Unkown.
  SetState(StateTypes::Out);
  Deactivate();
  TransitionOutCompleted(this, instant, left);
}

// ---- Delays ---------------------------------------------------------------------------------

TransitionManager::TimeDelayRoutinePlayer* TransitionManager::DelayRunner() {
  // The reference is empty on first use and once the runner is destroyed; a new one is then made.
  // The host outlives scene loads, so a load does not cut the delays short.
  auto& runner = world().Slot<engine::Ref<TimeDelayRoutinePlayer>>(&kDelayRunnerSlot);
  if (!runner) {
    engine::GameObject* host = world().CreateGameObject("TimeDelayRoutinePlayer");
    world().DontDestroyOnLoad(host);
    runner = host->AddComponent<TimeDelayRoutinePlayer>();
  }
  return runner.get();
}

void TransitionManager::StartDelayed(bool isIn) {
  engine::RoutineHandle handle = DelayRunner()->StartRoutine(DoTransitionAfterDelay(this, isIn));
  // A delay that is not a number ends inside the start; nothing is pending then.
  if (handle.IsRunning()) state_.value.timeDelayRoutine = handle;
}

void TransitionManager::StopAllDelayedTransition() {
  engine::RoutineHandle& pending = state_.value.timeDelayRoutine;
  // The runner owns the routine; once the runner is gone its routines have ended with it.
  if (pending.IsRunning()) world().routines().Stop(pending);
  pending = {};
}

engine::Routine TransitionManager::DoTransitionAfterDelay(engine::Ref<TransitionManager> self, bool isIn) {
  float elapsed = 0;
  while (self && elapsed < (isIn ? self->delayIn : self->delayOut)) {
    co_await engine::NextFrame();
    if (!self) co_return;
    const engine::Clock& clock = self->world().time();
    elapsed += self->ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  }
  // A manager destroyed before it had woken never stopped its delay.
  if (!self) co_return;
  // Cleared before the events, so that a listener that starts another move does not stop the
  // routine it is being called from. self is tested again after each call that can run other code,
  // since that code may destroy the manager.
  self->state_.value.timeDelayRoutine = {};
  if (isIn) {
    self->Activate();
    if (!self) co_return;
    self->TransitionInStarted(self.get(), false, self->PrevState());
    if (self) self->DoTransitionIn(false, self->PrevState());
  } else {
    self->TransitionOutStarted(self.get(), false, self->PrevState());
    if (self) self->DoTransitionOut(false, self->PrevState());
  }
}

// ---- Waiting on a move ------------------------------------------------------------------------

engine::Routine TransitionManager::TransitionInRoutine(bool instant) { return WaitForState(this, true, instant); }

engine::Routine TransitionManager::TransitionOutRoutine(bool instant) { return WaitForState(this, false, instant); }

// Waits for the state, not for this particular move: if the move is reversed, the wait goes on
// until a later one reaches the target. It also ends when the manager is destroyed.
engine::Routine TransitionManager::WaitForState(engine::Ref<TransitionManager> self, bool isIn, bool instant) {
  if (!self) co_return;
  self->Transit(isIn, instant);
  const StateTypes target = isIn ? StateTypes::In : StateTypes::Out;
  while (self && self->State() != target) co_await engine::NextFrame();
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void TransitionManager::Awake() {
  // A move requested before Awake has already left Unkown and is not overridden.
  if (outWhenAwake && State() == StateTypes::Unkown) TransitionOut(true);
}

void TransitionManager::OnEnable() {
  // Switched on from outside while hidden: off again.
  if (State() == StateTypes::Out) Deactivate();
}

void TransitionManager::OnDisable() {
  // An interrupted move leaves no settled state.
  if (IsInTransition()) SetState(StateTypes::Unkown);
  StopAllDelayedTransition();
}

// The shared runner outlives this manager, so the delay does not end by itself.
void TransitionManager::OnDestroy() { StopAllDelayedTransition(); }

}  // namespace wx
