/*
 * Supplies the block distances of spell casts from the settings asset, or from built-in defaults
 * when there is no asset. Both ways go through Distance, so they treat the heights alike.
 */
#include "duel/creature_action_cast_spell_settings.h"

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
struct SettingsLoader : ObjectResourcesLoader<CreatureActionCastSpellSettings> {
  SettingsLoader() : ObjectResourcesLoader(CreatureActionCastSpellSettings::kResourcePath) {}
};
const engine::PerWorld<SettingsLoader> settingsLoader;

float Distance(BlockHeightTypes type, float middle, float low) {
  switch (type) {
    case BlockHeightTypes::Middle:
      return middle;
    case BlockHeightTypes::Low:
      return low;
  }
  // Reached by a value that is neither Middle nor Low, with or without an asset.
  return 1;
}
}  // namespace

CreatureActionCastSpellSettings* CreatureActionCastSpellSettings::Instance() { return settingsLoader->Object(); }

float CreatureActionCastSpellSettings::BlockDistance(BlockHeightTypes blockHeightType) const {
  return Distance(blockHeightType, blockDistanceMiddlePosition, blockDistanceLowPosition);
}

float CreatureActionCastSpellSettings::BlockDistanceOf(const CreatureActionCastSpellSettings* settings,
                                                       BlockHeightTypes blockHeightType) {
  // Without an asset, Middle gives 0.7 and Low gives 0.5, the same as an asset with unchanged
  // fields.
  if (settings) return settings->BlockDistance(blockHeightType);
  return Distance(blockHeightType, kDefaultBlockDistanceMiddle, kDefaultBlockDistanceLow);
}

}  // namespace wx
