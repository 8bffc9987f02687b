#pragma once
// The settings asset of one effect type, kept in the resource folder "Effects": its name and
// description, how it looks, when it loses power, the two waits of its power-max sequence, and
// the impact script whose numbers it reads by power (and whose spell is the effect's own).
#include <string>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "localization/localized_text.h"
#include "rules/board/element_type.h"
#include "rules/effects/effect_type.h"
#include "rules/spells/spell_setting.h"

namespace wx {

class SpellImpactScript;

class EffectSetting : public engine::Asset {
 public:
  static constexpr const char* kResourcesFolder = "Effects";
  // The power-max waits, also used for an effect type without a setting.
  static constexpr float kDefaultPowerMaxDelay = 0.5f;
  static constexpr float kDefaultPowerMaxRemoveDelay = 1.5f;

  using Asset::Asset;

  EffectType type = EffectType::Damage;
  ElementType elementType = ElementType::Metal;
  LocalizedText title;
  // With value tags.
  LocalizedText description;
  engine::Ref<engine::Sprite> icon;
  // The effect's visual.
  engine::Ref<engine::Prefab> fxTemplate;
  EffectPowerLossTime powerLossTime = EffectPowerLossTime::RoundEnd;
  // Seconds from the start of the power-max sequence to its reaction, and from the reaction to the
  // removal.
  float powerMaxDelay = kDefaultPowerMaxDelay;
  float powerMaxRemoveDelay = kDefaultPowerMaxRemoveDelay;
  engine::Ref<SpellImpactScript> spellImpactScript;
  // The kind of the hits this effect causes.
  SpellSetting::SpellImpactType effectImpactType = SpellSetting::SpellImpactType::SingleHit;
  // Seconds by which the creature's animation delays its power-max reaction.
  float powerMaxStartReactionAnimActiveDelay = 0;
  // Whether the power-max message reads as good for the creature.
  bool isPowerMaxInfoPositive = false;
  // Switches the effect's informational log lines.
  bool logInfo = false;

  // The first setting of the folder with that type; none without one.
  static EffectSetting* GetByEffectType(EffectType type);

  // Names the title's text asset after this asset and the description's after it + "_d"; an
  // authoring step that changes nothing in the running game.
  void RenameTextAssets();
};

}  // namespace wx
