#pragma once
// Holds while a transition manager is in one of the listed states; announces when the manager's
// in or out move starts or completes.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "flow/conditions/switch_condition_value_in_list.h"
#include "transitions/transition_manager.h"

namespace wx {

class SwitchConditionTransitionState : public SwitchConditionValueInList<TransitionManager::StateTypes> {
 public:
  engine::Ref<TransitionManager> transition;
  // Announce on the manager's move events.
  bool switchOnStateChange = true;

  SwitchConditionTransitionState();
  // A copy listens to its own manager once enabled.
  SwitchConditionTransitionState(const SwitchConditionTransitionState& other)
      : SwitchConditionValueInList(other),
        transition(other.transition),
        switchOnStateChange(other.switchOnStateChange) {}

  const engine::Ref<TransitionManager>& Transition() const { return transition; }
  // Another manager is taken over (and announced) at once while the condition is active and
  // enabled; otherwise it is listened to from the next enable.
  void SetTransition(engine::Ref<TransitionManager> manager);
  // The transition manager on the object (none for none or an object without one).
  void SetTransitionBy(const engine::GameObject* object);
  void SetTransitionBy(const engine::Component* component);

  // Unkown without a manager.
  TransitionManager::StateTypes CurrentValue() const override;
  // "{manager}状态".
  std::string ValueTypeName() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen();
  void StopListening();
  void HandleTransitionEvent(TransitionManager* manager, bool isInstant, TransitionManager::StateTypes prevState);

  // The manager whose events reach this condition (it may differ from `transition` when the
  // field was written directly).
  engine::Ref<TransitionManager> listened_;
};

}  // namespace wx
