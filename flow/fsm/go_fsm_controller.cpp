/*
 * Builds a state machine on first use from a list of state components and offers moves by state,
 * by index and by offset. The public calls go through InitializeIfNot, so the first of them may
 * also enter the default state. Index and offset moves end in GotoState, which passes the state's
 * id to the machine. Indices refer to the list while the machine looks up ids, so the two must
 * hold the same states.
 */
#include "flow/fsm/go_fsm_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/conditions/condition_text.h"

namespace wx {

GoFsmController::GoFsmController() {
  // What scenes bind to buttons.
  RegisterMessage("GotoNextState", &GoFsmController::GotoNextState);
  RegisterMessage("GotoPreviousState", &GoFsmController::GotoPreviousState);
  RegisterMessage("GotoStateAt", &GoFsmController::GotoStateAt);
  RegisterMessage("GotoStateByIndexOffset", &GoFsmController::GotoStateByIndexOffset);
}

GoFsmController::Machine* GoFsmController::FiniteStateMachine() {
  InitializeIfNot();
  return finiteStateMachine.get();
}

int GoFsmController::StatesCount() {
  InitializeIfNot();
  return static_cast<int>(states.size());
}

const std::vector<engine::Ref<GoFsmState>>& GoFsmController::States() {
  InitializeIfNot();
  return states;
}

GoFsmState* GoFsmController::DefaultState() {
  InitializeIfNot();
  return defaultState.get();
}

// Matches by id and returns the first hit. The result is -1 without a current state, and also when
// the current state has been removed from the list.
int GoFsmController::GetCurrentStateIndex() {
  InitializeIfNot();
  const int current = finiteStateMachine->CurrentStateId();
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] && states[i]->StateId() == current) return static_cast<int>(i);
  return -1;
}

void GoFsmController::GotoState(GoFsmState* state) {
  if (logInfo) engine::Log::InfoFormat(state, "{0} {1}", "GotoState", state);
  // A dead state has to be turned away before its id is read below.
  if (!engine::IsAlive(state)) {
    engine::Log::Warning("state is null!", this);
    return;
  }
  InitializeIfNot();
  finiteStateMachine->GotoState(state->StateId());
}

void GoFsmController::GotoStateAt(int stateIndex) {
  InitializeIfNot();
  if (stateIndex >= 0 && stateIndex < static_cast<int>(states.size())) {
    // An emptied slot passes none here, and GotoState answers with its warning.
    GotoState(states[static_cast<size_t>(stateIndex)].get());
    return;
  }
  const std::string list =
      condition_text::Join(states, ", ", [](const engine::Ref<GoFsmState>& state) { return state.ToString(); });
  engine::Log::WarningFormat(this, "{0} ({1}) out of range! States List: {2}", "stateIndex", stateIndex, list);
}

void GoFsmController::GotoStateByIndexOffset(int stateIndexOffset) {
  const int current = GetCurrentStateIndex();
  if (current < 0) {
    engine::Log::Warning("Failed to find current state. Cannot GotoStateByIndexOffset.", this);
    return;
  }
  // In 64 bits: an offset from a scene binding may be any int.
  const long long last = static_cast<long long>(states.size()) - 1;
  // With five states and index 3 current, an offset of 4 gives 7, clamped to 4; an offset of -9
  // gives 0. At either end a further step lands on the current state, which the machine ignores.
  const long long target = std::clamp(static_cast<long long>(current) + stateIndexOffset, 0LL, last);
  GotoStateAt(static_cast<int>(target));
}

void GoFsmController::RemoveState(GoFsmState* state) {
  if (logInfo) engine::Log::InfoFormat(this, "{0} {1}", "RemoveState", state);
  if (!engine::IsAlive(state)) return;
  InitializeIfNot();
  // Both the machine and the list drop the state; if it stayed listed, a move by index would ask
  // the machine for an id it no longer knows.
  finiteStateMachine->RemoveState(state);
  auto it =
      std::find_if(states.begin(), states.end(), [state](const engine::Ref<GoFsmState>& s) { return s == state; });
  if (it != states.end()) states.erase(it);
}

void GoFsmController::InitializeIfNot() {
  // The machine's existence is the flag for being initialised, so set-up runs once, even if it
  // finds no states.
  if (finiteStateMachine) return;
  // Stored first: calls made while the states are being set up find the controller initialised.
  finiteStateMachine = std::make_unique<Machine>(this);
  if (getStatesInChildren) {
    // The search replaces whatever the list held before.
    states.clear();
    for (GoFsmState* state : gameObject()->GetComponentsInChildren<GoFsmState>(true)) states.emplace_back(state);
  }
  // A default state from elsewhere goes to the end: found A and B with default D gives A, B, D.
  if (defaultState && std::find(states.begin(), states.end(), defaultState) == states.end())
    states.push_back(defaultState);
  std::erase_if(states, [](const engine::Ref<GoFsmState>& state) { return !state; });
  if (states.empty()) return;

  // Copies: a state's set-up may run scene code that changes the list.
  const std::vector<engine::Ref<GoFsmState>> found = states;
  // Two passes, so set-up is finished for all states before the first is registered. The checks
  // skip a state destroyed by another's set-up.
  for (const auto& state : found)
    if (state) state->Initialize();
  for (const auto& state : found)
    if (state) finiteStateMachine->AddState(state.get());
  // The first state found may itself have been destroyed during set-up, hence the second check.
  if (!defaultState) defaultState = found.front();
  if (!defaultState) return;
  if (logInfo)
    engine::Log::InfoFormat(defaultState.get(), "Goto default state {0} after {1} is initialized.", defaultState.get(),
                            "finiteStateMachine");
  finiteStateMachine->GotoState(defaultState->StateId());
}

void GoFsmController::OnEnable() {
  // On a first enable with a default state set, GotoState initialises and thereby enters it; the
  // request that follows then normally finds it current and does nothing.
  if (gotoDefaultStateOnEnable) GotoState(defaultState.get());
}

void GoFsmController::OnDisable() {
  if (gotoDefaultStateOnDisable) GotoState(defaultState.get());
}

void GoFsmController::Reset() {
  if (!defaultState) defaultState = GetComponent<GoFsmState>();
}

}  // namespace wx
