#pragma once
// The state machine through which the interface shows and hides things: a manager knows whether
// its scene object is shown (In), hidden (Out) or moving between the two, delays the start of a
// move, switches its object on before showing it and off once hidden, and tells listeners when a
// move is asked for, when it really begins and when it has ended. Subclasses do the moving.
#include <cstdint>
#include <functional>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "transitions/i_transition.h"

namespace wx {

namespace detail {
// Run-time state that a copy of a component (Instantiate) must not share with its original: the
// copy starts from a fresh value.
template <class T>
struct FreshOnCopy {
  T value{};
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
};
}  // namespace detail

class TransitionManager : public engine::Behaviour, public ITransition {
 public:
  enum class StateTypes : std::int32_t { Unkown = 0, In = 1, TransitionIn = 2, Out = 3, TransitionOut = 4 };
  ENGINE_ENUM_NAMES(StateTypes, "TransitionManager.StateTypes", Unkown, In, TransitionIn, Out, TransitionOut)

  // The handler of all six events: the manager, whether the move is instant, and the state the
  // manager was in before.
  using TransitionBegunEventHandler =
      std::function<void(TransitionManager* source, bool isInstant, StateTypes prevStateType)>;
  using TransitionEvent = engine::Event<TransitionManager*, bool, StateTypes>;

  // Runs the delayed starts of every manager, so that an inactive object can be shown after a
  // delay. One lives on its own object that survives scene loads, made on first need.
  class TimeDelayRoutinePlayer : public engine::Behaviour {};

  // An in move was asked for and accepted (before any delay).
  TransitionEvent TransitionInTriggered;
  // The in move really begins (after delayIn).
  TransitionEvent TransitionInStarted;
  // The state became In (raised again by TransitionIn while already In).
  TransitionEvent TransitionInCompleted;
  TransitionEvent TransitionOutTriggered;
  TransitionEvent TransitionOutStarted;
  TransitionEvent TransitionOutCompleted;

  // When woken in state Unkown, hide at once; also decides what an Unkown manager does first.
  bool outWhenAwake = true;
  // Switch the object on when an in move begins and off when an out move completes.
  bool autoActivate = true;
  // Seconds to wait before a move begins; 0 or less: none.
  float delayIn = 0;
  float delayOut = 0;
  // The delays run on real time instead of the game's scaled time.
  bool ignoreTimeScale = false;

  void TransitionIn() override { TransitionIn(false); }
  void TransitionIn(bool instant) override;
  void TransitionOut() override { TransitionOut(false); }
  void TransitionOut(bool instant) override;
  void Transit(bool isIn, bool instant);
  // In when hidden or hiding (or Unkown with outWhenAwake), otherwise out.
  void TransitionInversely();

  // Starts the move when run, then waits frame by frame until the state is In (or Out); for
  // callers that wait on the move. It also ends when the manager is destroyed.
  engine::Routine TransitionInRoutine() { return TransitionInRoutine(false); }
  engine::Routine TransitionInRoutine(bool instant);
  engine::Routine TransitionOutRoutine() { return TransitionOutRoutine(false); }
  engine::Routine TransitionOutRoutine(bool instant);

  bool IsStateIn() const { return state_.value.state == StateTypes::In; }
  // True: TransitionIn unless In or moving in; false: TransitionOut unless Out or moving out.
  void SetIsStateIn(bool isIn);
  bool IsStateOut() const { return state_.value.state == StateTypes::Out; }
  void SetIsStateOut(bool isOut) { SetIsStateIn(!isOut); }
  bool IsInTransition() const;
  bool IsOutOrUnkown() const;
  bool IsInOrTransitionIn() const;

  StateTypes State() const { return state_.value.state; }
  // The state before the last change of State.
  StateTypes PrevState() const { return state_.value.prevState; }
  float DelayIn() const { return delayIn; }
  void SetDelayIn(float seconds) { delayIn = seconds; }
  float DelayOut() const { return delayOut; }
  void SetDelayOut(float seconds) { delayOut = seconds; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  TransitionManager() = default;

  // A change to another value keeps the old one as PrevState; the same value changes nothing.
  void SetState(StateTypes state);
  // State In, then TransitionInCompleted with the state left.
  void TransitionInComplete(bool instant);
  // State Out, object off, then TransitionOutCompleted with the state left.
  void TransitionOutComplete(bool instant);
  // Every DoTransitionIn ends, at once or later, in TransitionInComplete; every DoTransitionOut
  // in TransitionOutComplete.
  virtual void DoTransitionIn(bool instant, StateTypes prevStateType) = 0;
  virtual void DoTransitionOut(bool instant, StateTypes prevStateType) = 0;
  // Stops the pending delayed start, if any.
  void StopAllDelayedTransition();

 private:
  struct RunState {
    StateTypes state = StateTypes::Unkown;
    StateTypes prevState = StateTypes::Unkown;
    engine::RoutineHandle timeDelayRoutine;  // this manager's pending delayed start
  };

  void Activate();
  void Deactivate();
  bool HasPendingDelay() const { return state_.value.timeDelayRoutine.IsRunning(); }
  // Starts the in or out move of this manager after its delay, on the shared runner.
  void StartDelayed(bool isIn);
  TimeDelayRoutinePlayer* DelayRunner();
  static engine::Routine DoTransitionAfterDelay(engine::Ref<TransitionManager> self, bool isIn);
  static engine::Routine WaitForState(engine::Ref<TransitionManager> self, bool isIn, bool instant);

  detail::FreshOnCopy<RunState> state_;
};

}  // namespace wx
