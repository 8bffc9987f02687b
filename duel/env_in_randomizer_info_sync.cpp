/*
 * Reads the weight afresh on enabling and on each actor change; a weight edited in between is not
 * announced until then.
 */
#include "duel/env_in_randomizer_info_sync.h"

#include <utility>

namespace wx {

void EnvInRandomizerInfoSync::OnActorChanged(ActorType prevActor) {
  AgentBehaviour<EnvSettings>::OnActorChanged(std::move(prevActor));
  SyncInfo();
}

void EnvInRandomizerInfoSync::SyncInfo() {
  const EnvSettings* env = Actor().get();
  randomizerWeight.Invoke(env && envRandomizer ? envRandomizer->GetWeightByEnvType(env->envType) : 1);
}

}  // namespace wx
