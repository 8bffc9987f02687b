#pragma once
// The earth "out" spell's impact: one earth hit of damageBase + power x damageByPower.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_earth_durable_effect.h"

namespace wx {

class SpellImpactSandstorm : public SpellImpactEarthDurableEffect {
 public:
  // How hard the hit shakes the target.
  static constexpr float kShakeIntensity = 0.5f;

  using SpellImpactEarthDurableEffect::SpellImpactEarthDurableEffect;

  int damageBase = 3;
  int damageByPower = 2;

  int GetSingleImpactDamageByPower(int power) const override { return ByPower(damageBase, power, damageByPower); }

  // Earth damage of the single damage at the cast's power, as a sand hit.
  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the damage at the power; Duration: the duration.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
};

}  // namespace wx
