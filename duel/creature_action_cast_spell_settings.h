#pragma once
// The timings and distances of spell casts that are not per spell, shared by the cast action, the
// round controller and the vine effects. One asset, at the resource path
// "Action Settings/cast_spell".
#include "engine/resources.h"
#include "rules/spells/spell_type.h"

namespace wx {

class CreatureActionCastSpellSettings : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "Action Settings/cast_spell";
  static constexpr float kDefaultBlockDistanceMiddle = 0.7f;
  static constexpr float kDefaultBlockDistanceLow = 0.5f;

  using Asset::Asset;

  // How far in front of its target a blocked cast's projectile stops, for Middle and Low spells.
  float blockDistanceMiddlePosition = kDefaultBlockDistanceMiddle;
  float blockDistanceLowPosition = kDefaultBlockDistanceLow;
  float missOffset = 1;
  float missOffsetAngleVariation = 30;
  // The round-end heal of a heal vine: the wait before it, and the delay handed to the vine.
  float delayToExecuteHeal = 1;
  float healEffectWorkedDelay = 1.6f;
  // The heal vine's wait before its heal lands.
  float delayForHealApply = 1.6f;
  // The vines at maximum power.
  float vineHealPowerMaxDamageDelay = 1.6f;
  float SpikyVinePowerMaxHealDelay = 2;

  // The asset, loaded on first use; none, with a warning, when it cannot be loaded (and tried
  // again on the next use).
  static CreatureActionCastSpellSettings* Instance();

  // The block distance of a spell's height: Middle and Low as set, 1 for any other value.
  float BlockDistance(BlockHeightTypes blockHeightType) const;
  // The same from the asset, or from the values a new asset starts with when there is none.
  static float BlockDistanceOf(const CreatureActionCastSpellSettings* settings, BlockHeightTypes blockHeightType);
};

}  // namespace wx
