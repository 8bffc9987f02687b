#pragma once
// The fire "in" spell's impact: blazing speed on the target, whose bonus turns at every power
// this asset also gives.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_durable_effect.h"

namespace wx {

class SpellImpactBlazingSpeed : public SpellImpactDurableEffect {
 public:
  using SpellImpactDurableEffect::SpellImpactDurableEffect;

  int bonusTurnsBase = 1;
  float bonusTurnsByPower = 0;

  // bonusTurnsBase + bonusTurnsByPower x power rounded up.
  int GetBonusTurnsByPower(int power) const { return ByPowerRoundedUp(bonusTurnsBase, bonusTurnsByPower, power); }

  // An EffectBlazingSpeed of the duration at the cast's power.
  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the bonus turns at the power; Duration: the duration.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
  std::optional<EffectType> DurableEffectTypeMade() const override { return EffectType::BlazingSpeed; }
};

}  // namespace wx
