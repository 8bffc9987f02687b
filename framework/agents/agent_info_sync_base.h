#pragma once
// An agent that shows its actor: it refreshes what it shows on every enable and whenever the
// actor changes while it is active.
#include "framework/agents/agent_behaviour.h"

namespace wx {

template <class T>
class AgentInfoSyncBase : public AgentBehaviour<T> {
 public:
  using ActorType = ActorHandle<T>;

  // Subclasses that override this call it first.
  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType prevActor) override {
    AgentBehaviour<T>::OnActorChanged(std::move(prevActor));
    // An inactive one catches up at its next enable.
    if (this->isActiveAndEnabled()) SyncInfo();
  }
  // Fills the shown information from Actor().
  virtual void SyncInfo() = 0;
};

}  // namespace wx
