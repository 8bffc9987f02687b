#pragma once
// A polled number that is also an agent, so that one value of its actor is exposed as a number.
#include "framework/agents/agent.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

template <class T>
class AgentNumberSyncBase : public NumberBehaviourSyncBase, public AgentCore<T, AgentNumberSyncBase<T>> {
 public:
  using ActorType = ActorHandle<T>;
  using ActorChangedEventHandler = engine::Event<AgentNumberSyncBase*, ActorType>;
};

}  // namespace wx
