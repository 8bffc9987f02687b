/*
 * A pick walks the lockable environments in list order, feeds the unlocked ones to a weighted
 * randomizer, and turns to the Default environment when that yields nothing. A newly unlocked
 * environment cuts the walk short and replaces the candidates gathered so far. The pick is not a
 * pure read, since it clears that environment's new mark.
 */
#include "duel/env_randomizer.h"

#include <string>

#include "duel/env_settings_storage.h"
#include "duel/game_resources.h"
#include "engine/log.h"
#include "framework/random/weighted_randomizer.h"
#include "progression/lockable_object_list.h"

namespace wx {

namespace {

using EnvRandom = WeightedRandomizer<engine::Ref<EnvSettings>>;

// The memory knows an environment by its type's value, so that the memory survives renamed assets.
std::string MemoryIdentifier(const EnvSettings& env) { return std::to_string(static_cast<int>(env.envType)); }

}  // namespace

int EnvRandomizer::GetWeightByEnvType(EnvType envType) const {
  // Only a missing type gets 1; a stored 0 is returned as 0.
  const int* weight = envTypeWeightDict.Dictionary().Find(envType);
  return weight ? *weight : 1;
}

EnvSettings* EnvRandomizer::GetRandomEnv() {
  GameResources* resources = GameResources::Instance();
  LockableObjectList* list = resources ? resources->LockableEnvList() : nullptr;
  EnvSettings* result = nullptr;
  if (!list) {
    engine::Log::Warning("Cannot get lockableEnvList from GameResources. GetRandomEnv won't work properly.", this);
  } else {
    EnvRandom randomizer(randomizerMemorySettings);
    for (const engine::Ref<LockableObject>& lockable : list->lockableObjects) {
      if (!lockable || !lockable->IsUnlocked()) continue;
      auto* env = dynamic_cast<EnvSettings*>(lockable->lockedObject.get());
      if (!env) continue;
      if (lockable->State() == LockableObject::LockState::NewlyUnlocked) {
        // Starting over drops the candidates already added, so the new environment is the only one
        // to draw. With two new ones in the list, the first call takes the earlier one and leaves
        // the other marked for the next call.
        randomizer = EnvRandom(randomizerMemorySettings);
        randomizer.Add(env, 1, MemoryIdentifier(*env));
        lockable->SetNotNew();
        if (logInfo) engine::Log::Info("Found newly unlocked env " + env->name() + ". Use it and set not new.", this);
        break;
      }
      randomizer.Add(env, static_cast<float>(GetWeightByEnvType(env->envType)), MemoryIdentifier(*env));
    }
    result = randomizer.GetRandomElement().get();
    if (logInfo && result)
      engine::Log::InfoFormat(this, "Env randomized: {0}.\n{1}", result->name(), randomizer.ToString());
  }
  // Also reached when the list holds no unlocked environment. The storage may put its first
  // environment in place of a missing Default one, so the result is null only when the storage has
  // none at all.
  if (!result) {
    result = EnvSettingsStorage::GetEnvSettingsByType(EnvType::Default);
    engine::Log::Warning("Failed to get random env. Default env will be returned.", this);
  }
  return result;
}

EnvType EnvRandomizer::GetRandomEnvType() {
  const EnvSettings* env = GetRandomEnv();
  return env ? env->envType : EnvType::Default;
}

}  // namespace wx
