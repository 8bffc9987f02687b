#pragma once
// Holds while a scene-object state machine is in one of the listed states, named by component or
// by object name. It announces on every enable, at every change of the machine's state and when
// it is given another controller.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionGoFsmStates : public SwitchCondition {
 public:
  bool negateResult = false;
  engine::Ref<GoFsmController> fsmController;
  std::vector<engine::Ref<GoFsmState>> states;
  // Object names of states (exact).
  std::vector<std::string> stateNames;

  SwitchConditionGoFsmStates();
  SwitchConditionGoFsmStates(const SwitchConditionGoFsmStates& other)
      : SwitchCondition(other),
        negateResult(other.negateResult),
        fsmController(other.fsmController),
        states(other.states),
        stateNames(other.stateNames) {}

  // False without a controller, without listed states, and while the machine has no current
  // state; none of these answers is negated.
  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;

  GoFsmController* FsmController() const { return fsmController.get(); }
  // Another controller is listened to at once while the condition is enabled, and announced.
  void SetFsmController(GoFsmController* controller);
  // The controller on the target's object (none when it has none); nothing for no target.
  void SetFsmControllerByTransform(const engine::Transform* target);

  void OnEnable() override;
  void OnDisable() override;
  // Called by authoring tools when the component is reset: an empty controller becomes the first
  // one on this object or below it, else above it.
  void Reset();

 private:
  void Listen();
  void StopListening();
  void HandleStateChange(int newStateId, int previousStateId);

  // The controller whose machine this condition listens to.
  engine::Ref<GoFsmController> listened_;
};

}  // namespace wx
