#pragma once
// The metal "in" spell's impact: a shield on the target, whose defence at each power this asset
// also gives.
#include <memory>
#include <string>

#include "engine/object.h"
#include "rules/spells/spell_impact_durable_effect.h"

namespace wx {

class SpellImpactShield : public SpellImpactDurableEffect {
 public:
  using SpellImpactDurableEffect::SpellImpactDurableEffect;

  int defenseBase = 5;
  int defenseByPower = 1;
  // The attack a shield at maximum power is thrown as.
  engine::Ref<SpellSetting> powerMaxShieldAttackSpell;

  int GetDefenseByPower(int power) const { return ByPower(defenseBase, power, defenseByPower); }

  // An EffectShield of the duration at the cast's power.
  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the defence at the power; ImpactCount: the power; Duration: the duration.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
  std::optional<EffectType> DurableEffectTypeMade() const override { return EffectType::Shield; }
};

}  // namespace wx
