#pragma once
// The plain agent component: a behaviour bound to one actor, which it can push to the agents
// below it.
#include "engine/component.h"
#include "framework/agents/agent.h"

namespace wx {

template <class T>
class AgentBehaviour : public engine::Behaviour, public AgentCore<T, AgentBehaviour<T>> {
 public:
  using ActorType = ActorHandle<T>;
  using ActorChangedEventHandler = engine::Event<AgentBehaviour*, ActorType>;

  void SetActorToChildren() { SetActorToChildren(false); }
  // Gives this agent's actor (read anew for each target, so a default actor is pushed too) to
  // every other IAgent<T> on this object and below it.
  void SetActorToChildren(bool includeInactive) {
    for (const auto& target : IAgent<T>::Gather(*gameObject(), includeInactive)) {
      if (!target || target.get() == this) continue;
      IAgent<T>::Cast(target)->SetActor(this->Actor());
    }
  }
  static void SetActorToChildren(const engine::Ref<engine::Transform>& root, const ActorType& actor,
                                 bool includeInactive) {
    IAgent<T>::SetActorToChildren(root, actor, includeInactive);
  }
};

}  // namespace wx
