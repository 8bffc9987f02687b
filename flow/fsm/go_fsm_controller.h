#pragma once
// A state machine whose states are scene objects: GoFsmState components, by default found on the
// controller's object and below it. Menus, pages and step-by-step flows are built with it.
//
// The controller initialises on its first use (any member that needs the machine): it gathers the
// states, hides each of them, registers them with its machine and enters the default state (the
// first one when none is set). From then on exactly one state is current. A scene built in code
// adds the states before the controller is first used (build the hierarchy inactive, then
// activate it), since states added afterwards are not gathered.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "flow/fsm/fsm.h"
#include "flow/fsm/go_fsm_state.h"

namespace wx {

class GoFsmController : public engine::Behaviour {
 public:
  using Machine = Fsm<GoFsmController, int>;

  // Gather the states from the object and its descendants at initialisation.
  bool getStatesInChildren = true;
  // The states in index order.
  std::vector<engine::Ref<GoFsmState>> states;
  // Entered at initialisation and by the enable and disable options; initialisation stores the
  // first state here when none is set.
  engine::Ref<GoFsmState> defaultState;
  bool gotoDefaultStateOnEnable = true;
  bool gotoDefaultStateOnDisable = true;
  bool logInfo = false;
  // None until initialisation, which it marks.
  std::unique_ptr<Machine> finiteStateMachine;

  GoFsmController();
  // A copy has its own machine ahead of it.
  GoFsmController(const GoFsmController& other)
      : Behaviour(other),
        getStatesInChildren(other.getStatesInChildren),
        states(other.states),
        defaultState(other.defaultState),
        gotoDefaultStateOnEnable(other.gotoDefaultStateOnEnable),
        gotoDefaultStateOnDisable(other.gotoDefaultStateOnDisable),
        logInfo(other.logInfo) {}

  // These initialise when needed.
  Machine* FiniteStateMachine();
  int StatesCount();
  const std::vector<engine::Ref<GoFsmState>>& States();
  GoFsmState* DefaultState();
  // Index of the first listed state that is current; -1 for none.
  int GetCurrentStateIndex();

  // Nothing for the current state; the machine's error for a state that is not one of these.
  void GotoState(GoFsmState* state);
  void GotoStateAt(int stateIndex);
  void GotoPreviousState() { GotoStateByIndexOffset(-1); }
  void GotoNextState() { GotoStateByIndexOffset(1); }
  // Clamped to the list: going on from the last state asks for the last state again.
  void GotoStateByIndexOffset(int stateIndexOffset);
  // A current state stays current until the next change.
  void RemoveState(GoFsmState* state);

  // Runs once; later calls do nothing.
  void InitializeIfNot();
  bool IsInitialized() const { return finiteStateMachine != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  // Called by authoring tools when the component is reset: an empty default state becomes the
  // state on the controller's own object.
  void Reset();
};

}  // namespace wx
