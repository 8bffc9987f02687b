/*
 * Reads the environment type from either kind of set-up asset, with Default as the fallback, and
 * compares it in Update with the last seen type to announce a difference.
 */
#include "duel/switch_condition_configure_env_type.h"

#include "duel/env_settings.h"
#include "duel/game_configure.h"
#include "engine/log.h"
#include "progression/game_level.h"

namespace wx {

EnvType SwitchConditionConfigureEnvType::CurrentValue() const {
  engine::Asset* configure = gameConfigure.get();
  if (!configure) return EnvType::Default;
  if (const auto* basic = dynamic_cast<const BasicGameConfigure*>(configure)) return basic->EnvType();
  if (const auto* level = dynamic_cast<const GameLevel*>(configure))
    return level->envSettings ? level->envSettings->envType : EnvType::Default;
  engine::Log::WarningFormat(configure, "Cannot get env type from {0}", configure);
  return EnvType::Default;
}

std::string SwitchConditionConfigureEnvType::ValueTypeName() const {
  return (gameConfigure ? gameConfigure->name() : std::string("IGameConfigure")) + ".EnvType";
}

void SwitchConditionConfigureEnvType::Update() {
  if (!detectChange) return;
  const EnvType envType = CurrentValue();
  if (envType == lastEnvType) return;
  // During the announcement lastEnvType still holds the old type; storing the new one afterwards
  // keeps the next Update from announcing the same change again.
  OnConditionChanged();
  lastEnvType = envType;
}

}  // namespace wx
