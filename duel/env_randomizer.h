#pragma once
// Picks the environment of a match that asks for a random one. Only environments the player has
// unlocked take part; one unlocked since the last pick is taken at once; otherwise the pick is
// weighted and remembers its past choices, so that the environments take turns.
#include "duel/env_settings.h"
#include "duel/env_type.h"
#include "engine/resources.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/random/weighted_randomizer_memory.h"

namespace wx {

class EnvRandomizer : public engine::Asset {
 public:
  class EnvTypeWeightDict : public SerializableDictionary<wx::EnvType, int> {};

  using Asset::Asset;

  // Types missing here weigh 1.
  EnvTypeWeightDict envTypeWeightDict;
  WeightedRandomizerMemorySettings randomizerMemorySettings;
  bool logInfo = false;

  // The drawn environment; the Default one, with a warning, when nothing can be drawn.
  EnvSettings* GetRandomEnv();
  // The drawn environment's type; Default when there is none.
  EnvType GetRandomEnvType();
  int GetWeightByEnvType(EnvType envType) const;
};

}  // namespace wx
