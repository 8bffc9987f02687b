#pragma once
// The fire "out" spell's impact: one fire hit of damageBase + power x damageByPower, which then
// fuels the target's blazing speed by the cast's power.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactFireball : public SpellImpactScript {
 public:
  using SpellImpactScript::SpellImpactScript;

  int damageBase = 6;
  int damageByPower = 2;

  int GetSingleImpactDamageByPower(int power) const override { return ByPower(damageBase, power, damageByPower); }

  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the damage at the power.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
};

}  // namespace wx
