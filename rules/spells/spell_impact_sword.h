#pragma once
// The metal "out" spell's impact: one metal hit of damageBase + power x damageByPower, which then
// cuts the target's vines.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactSword : public SpellImpactScript {
 public:
  using SpellImpactScript::SpellImpactScript;

  int damageBase = 9;
  int damageByPower = 1;

  int GetSingleImpactDamageByPower(int power) const override { return ByPower(damageBase, power, damageByPower); }

  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the damage at the power.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
  // What becomes of a metal hit of that damage on the cast's target (its shield, barrier and
  // vines), each line after a line break, ending with the final damage when it differs; the empty
  // text without a living target. The thrown shield's description at its maximum uses it.
  static std::string GetDamageCalculationDescription(const SpellCastInfo& spellCastInfo, int damage);
};

}  // namespace wx
