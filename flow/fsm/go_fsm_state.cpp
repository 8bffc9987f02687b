/*
 * Shows the state's object while the state is current and hides it otherwise, raising Began and
 * Ended while the object is switched on. Going to a state, or asking whether it is current, is
 * left to the owner's machine; the owner is either set from outside or looked up among the
 * parents.
 */
#include "flow/fsm/go_fsm_state.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/fsm/go_fsm_controller.h"

namespace wx {

GoFsmState::GoFsmState() { RegisterMessage("Goto", &GoFsmState::Goto); }

GoFsmController* GoFsmState::Owner() const {
  // States are hidden most of the time, so the search includes inactive objects.
  if (!owner_) owner_ = GetComponentInParent<GoFsmController>(true);
  return owner_.get();
}

void GoFsmState::SetOwner(GoFsmController* owner) { owner_ = owner; }

void GoFsmState::Initialize() { gameObject()->SetActive(false); }

void GoFsmState::BeginState(int /*previousState*/) {
  gameObject()->SetActive(true);
  OnBegan();
}

void GoFsmState::EndState(int /*newState*/) {
  OnEnded();
  gameObject()->SetActive(false);
}

bool GoFsmState::IsCurrent() const {
  GoFsmController* owner = Owner();
  if (!owner) return false;
  // FiniteStateMachine() initialises the controller when needed, so this question alone can enter
  // the default state.
  GoFsmController::Machine* machine = owner->FiniteStateMachine();
  return machine->CurrentStateId() == StateId();
}

void GoFsmState::Goto() {
  GoFsmController* owner = Owner();
  if (!owner) {
    engine::Log::WarningFormat(this, "Owner is null, cannot Goto state: {0}", this);
    return;
  }
  owner->GotoState(this);
}

void GoFsmState::OnBegan() { Began.Invoke(this); }

void GoFsmState::OnEnded() { Ended.Invoke(this); }

}  // namespace wx
