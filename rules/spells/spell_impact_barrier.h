#pragma once
// The earth "in" spell's impact: a barrier on the target, whose reduction of each hit at every
// power this asset also gives.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_earth_durable_effect.h"

namespace wx {

class SpellImpactBarrier : public SpellImpactEarthDurableEffect {
 public:
  using SpellImpactEarthDurableEffect::SpellImpactEarthDurableEffect;

  int damageReductionPerHitBase = 3;
  int damageReductionPerHitByPower = 1;

  int GetDamageReductionPerHitByPower(int power) const {
    return ByPower(damageReductionPerHitBase, power, damageReductionPerHitByPower);
  }

  // An EffectBarrier of the duration at the cast's power.
  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the reduction at the power; Duration: the duration.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
  std::optional<EffectType> DurableEffectTypeMade() const override { return EffectType::Barrier; }
};

}  // namespace wx
