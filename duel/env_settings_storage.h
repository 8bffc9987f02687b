#pragma once
// Every battle environment of the game: the EnvSettings assets of the resource folder
// "EnvSettings", loaded on first use in the order the resources list them.
#include <vector>

#include "duel/env_settings.h"
#include "duel/env_type.h"
#include "engine/object.h"

namespace wx {

class EnvSettingsStorage {
 public:
  static const std::vector<engine::Ref<wx::EnvSettings>>& EnvSettings();
  // The first environment of that type; the first environment of all, with a warning, when none
  // has it; none when there are none.
  static wx::EnvSettings* GetEnvSettingsByType(EnvType envType);
};

}  // namespace wx
