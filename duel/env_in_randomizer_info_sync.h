#pragma once
// Shows the weight that an environment (its actor) has in a randomizer.
#include "duel/env_randomizer.h"
#include "duel/env_settings.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/typed_events.h"

namespace wx {

class EnvInRandomizerInfoSync : public AgentBehaviour<EnvSettings> {
 public:
  engine::Ref<EnvRandomizer> envRandomizer;
  // With the weight; 1 without an actor or a randomizer.
  IntEvent randomizerWeight;

  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  void SyncInfo();
};

}  // namespace wx
