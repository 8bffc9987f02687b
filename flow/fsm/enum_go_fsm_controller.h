#pragma once
// Addresses the states of the GoFsmController on the same object by the values of an enumeration.
#include <type_traits>

#include "engine/component.h"
#include "engine/object.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/finders/component_getter.h"

namespace wx {

template <class T>
class EnumGoFsmController : public engine::Behaviour {
  static_assert(std::is_enum_v<T>, "the states are addressed by an enumeration");

 public:
  // Which value each state stands for.
  class TypeByStateDict : public SerializableDictionary<engine::Ref<GoFsmState>, T> {};

  // Reported when the current state has no value.
  T invalidStateType{};
  TypeByStateDict typeByStateDict;
  RequiredComponentGetter<GoFsmController> goFsmGetter;

  // The controller on this object, added when it is missing.
  GoFsmController* GoFsm() { return goFsmGetter.GetComponent(this); }
  GoFsmController::Machine* FiniteStateMachine() {
    GoFsmController* controller = GoFsm();
    return controller ? controller->FiniteStateMachine() : nullptr;
  }

  // The value of the current state; invalidStateType without a machine, a current state or an
  // entry for it.
  T CurrentStateType() {
    GoFsmController::Machine* machine = FiniteStateMachine();
    if (!machine) return invalidStateType;
    auto* current = dynamic_cast<GoFsmState*>(machine->CurrentState());
    if (!current) return invalidStateType;
    const T* value = typeByStateDict.Dictionary().Find(engine::Ref<GoFsmState>(current));
    return value ? *value : invalidStateType;
  }

  // Goes to the first state listed with the value; nothing for a value without a state.
  void GotoState(T stateType) {
    engine::Ref<GoFsmState> state;
    if (!typeByStateDict.TryGetKey(stateType, state)) return;
    if (GoFsmController* controller = GoFsm()) controller->GotoState(state.get());
  }
};

}  // namespace wx
