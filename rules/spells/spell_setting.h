#pragma once
// A spell's settings asset: its name and element, how it is staged (conjure, cast, projectile,
// impact), how a cast of a given power splits into separate casts, what it does on impact, whom
// it aims at, and how often the local player has cast it. Every spell lives in the resource folder
// "Spells"; the list of that folder, in load order, is the spell table, and a spell's SpellType is
// its position there.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "localization/localized_text.h"
#include "rules/board/element_type.h"
#include "rules/spells/spell_ai.h"
#include "rules/spells/spell_impact_script.h"
#include "rules/spells/spell_type.h"
#include "rules/spells/tactics_type.h"

namespace wx {

class Creature;
class SavableInt;
class SavablesRoot;
class SpellCastInfo;
class SpellImpactScript;

class SpellSetting : public engine::Asset {
 public:
  // The kind of hit; shields and barriers react by it.
  enum class SpellImpactType { SingleHit = 0, Area = 1, InsideOut = 2 };
  ENGINE_ENUM_NAMES(SpellImpactType, "SpellSetting.SpellImpactType", SingleHit, Area, InsideOut)

  // The saved counter of the local player's casts, under the asset name.
  static constexpr const char* kPlayerCastTimesKey = "player_cast_times";

  explicit SpellSetting(std::string name = {});
  ~SpellSetting() override;

  ElementType elementType = ElementType::Earth;
  LocalizedText title;
  // The description, with value tags that the impact script fills.
  LocalizedText descriptionFormat;
  engine::Ref<engine::Sprite> icon;

  // Templates are template assets (engine::Prefab) or scene objects used as one.
  // Spawned when the conjure starts, at the named body part when set, else at the caster's chest.
  engine::Ref<engine::Object> conjureVFX;
  bool setConjureVFXPosition = false;
  std::string conjureSpawnBodyPartName = "standCenter";
  engine::Ref<engine::AudioClip> conjureSFX;
  engine::Ref<engine::AudioClip> conjureVoice;
  // Seconds of the conjure step.
  float conjureTime = 1;

  // Spawned at the caster when the cast starts, at the named body part when set, else at its
  // right hand, castVFXSpawnDelay seconds later.
  engine::Ref<engine::Object> castSourceVFX;
  bool setCastVFXPosition = false;
  std::string castVFXSpawnBodyPartName = "standCenter";
  float castVFXSpawnDelay = 0;
  // Spawned at the target when the cast starts.
  engine::Ref<engine::Object> castTargetVFX;
  engine::Ref<engine::AudioClip> castSFX;
  engine::Ref<engine::AudioClip> castVoice;
  // Seconds between the end of the conjure and the start of the cast.
  float DelayToCastStart = 0;
  // Separate casts by power.
  engine::AnimationCurve castsByPower{{1, 1}, {7, 1}};
  SpellCastActionTypes castAction = SpellCastActionTypes::Sword;
  // Seconds of the cast step; the first projectile flies castTime - spellProjectileDelay.
  float castTime = 1;
  // The template of each cast's projectile, whose root carries a SpellProjectile; none: no
  // projectile.
  engine::Ref<engine::Object> projectileTemplate;
  BlockHeightTypes blockHeightType = BlockHeightTypes::Low;
  std::string sourceBodyPartName = "handRight";
  std::string targetBodyPartName = "chest";
  // Seconds before the first projectile, and before each later one.
  float spellProjectileDelay = 0;
  float spellProjectileDelayWhenContinuous = 0;
  // Seconds between a projectile's arrival and its impact.
  float impactScriptApplyDelay = 0;
  SpellImpactType impactType = SpellImpactType::SingleHit;
  // Spawned on impact, at the named body part when set, else on the ground below the hit point.
  engine::Ref<engine::Object> impactVFX;
  bool setImpactVFSPosition = false;
  std::string impactSpawnBodyPartName = "standCenter";
  engine::Ref<engine::AudioClip> impactSFX;
  // What the spell does.
  engine::Ref<SpellImpactScript> impactScript;
  // Seconds after the last impact.
  float spellCastEndDelayAfterImpact = 1;
  TacticsType tacticsType = TacticsType::Attack;
  // How worthwhile the spell is for a caster as the duel stands.
  SpellAi ai;

  // The first spell of the table; none when it is empty.
  static SpellSetting* Default();
  // None outside the table.
  static SpellSetting* GetAt(int index);
  static SpellSetting* GetBySpellType(wx::SpellType spellType) { return GetAt(static_cast<int>(spellType)); }
  // The first spell whose asset name is the id (exact); none without one.
  static SpellSetting* GetById(const std::string& id);
  // The first spell whose impact is that script; none without one.
  static SpellSetting* GetByImpactScript(const SpellImpactScript* impactScript);
  // The first spell whose short id occurs in the text lower-cased; none for an empty text.
  static SpellSetting* FindByShortId(const std::string& text);

  const std::string& Id() const { return name(); }
  // The position in the table; -1 when absent.
  int Index() const;
  wx::SpellType SpellType() const { return static_cast<wx::SpellType>(Index()); }
  bool IsOffensive() const { return tacticsType == TacticsType::Attack || tacticsType == TacticsType::Weaken; }
  // The part of the asset name after its last "_" (all of it without one), kept once worked out.
  const std::string& ShortId() const;

  // The description of a cast without caster or target at bonus power 0.
  std::string Description();
  // The description text, with its tags filled by the impact script for the cast; with a caster
  // and a target, the impact script's preview of what the cast will do (SpellImpactScript).
  std::string GetSpellCastDescription(const SpellCastInfo& spellCastInfo);
  // The same, the preview naming the creatures as `name` does.
  std::string GetSpellCastPreview(const SpellCastInfo& spellCastInfo, const SpellImpactScript::CreatureNamer& name);

  // How often the local player has cast this spell: the saved integer "<asset name>_i_" +
  // "player_cast_times" of the save document, default 0.
  std::shared_ptr<SavableInt> PlayerCastTimes();

  // The creature casts this spell at its opponent when offensive, else at itself.
  void CastBy(Creature* creature, int bonusPower);
  // The same, `delay` seconds later, on the creature's routines.
  void DelayCastBy(Creature* creature, int bonusPower, float delay);

  // Names the title's text asset after the spell and the description's after the spell + "_d";
  // an authoring step that changes nothing in the running game.
  void RenameTextAssets();

 private:
  mutable std::string shortId_;
  std::unique_ptr<SavablesRoot> savables_;
};

}  // namespace wx
