#include "rules/effects/effect_setting.h"

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
// Every setting of the folder, per world: loaded on first use and kept.
struct EffectSettings : ObjectsResourcesLoader<EffectSetting> {
  EffectSettings() : ObjectsResourcesLoader(EffectSetting::kResourcesFolder) {}
};
const engine::PerWorld<EffectSettings> effectSettings;
}  // namespace

EffectSetting* EffectSetting::GetByEffectType(EffectType type) {
  for (const auto& setting : effectSettings->Objects())
    if (setting && setting->type == type) return setting.get();
  return nullptr;
}

void EffectSetting::RenameTextAssets() {
  title.ChangeTextAssetName(name());
  description.ChangeTextAssetName(name() + "_d");
}

}  // namespace wx
