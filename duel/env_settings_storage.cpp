/*
 * Finds environments by scanning the loaded assets in order, so of two assets with the same type
 * only the earlier one can be reached by type. Each world has its own loader.
 */
#include "duel/env_settings_storage.h"

#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
struct EnvSettingsLoader : ObjectsResourcesLoader<wx::EnvSettings> {
  EnvSettingsLoader() : ObjectsResourcesLoader(wx::EnvSettings::kResourceFolder) {}
};
const engine::PerWorld<EnvSettingsLoader> envSettingLoader;
}  // namespace

const std::vector<engine::Ref<wx::EnvSettings>>& EnvSettingsStorage::EnvSettings() {
  return envSettingLoader->Objects();
}

wx::EnvSettings* EnvSettingsStorage::GetEnvSettingsByType(EnvType envType) {
  wx::EnvSettings* first = nullptr;
  for (const engine::Ref<wx::EnvSettings>& settings : EnvSettings()) {
    if (!settings) continue;
    if (settings->envType == envType) return settings.get();
    // Kept for the fallback. Empty entries do not count: in the list none, A, B it is A.
    if (!first) first = settings.get();
  }
  if (first) engine::Log::WarningFormat("Cannot find EnvSettings with Id: {0}", envType);
  return first;
}

}  // namespace wx
