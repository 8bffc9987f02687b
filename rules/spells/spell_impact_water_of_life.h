#pragma once
// The water "in" spell's impact, per cast: a heal of healAmount; then the water puts out the
// target's blazing speed, washes its barrier to mud and waters its vines. The spell's casts curve
// gives one cast per power point.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactWaterOfLife : public SpellImpactScript {
 public:
  using SpellImpactScript::SpellImpactScript;

  int healAmount = 3;

  // The heals the texts count at a power: one per power point.
  int GetImpactCountByPower(int power) const { return power; }

  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the heal of a cast; ImpactTotal: the power times that; ImpactCount: the power.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
  int GetSingleImpactHealByPower(int) const override { return healAmount; }

 protected:
  // The whole healing of the casts at the cast's power.
  std::string DescriptionClosingWithoutTarget(const SpellCastInfo& spellCastInfo) override;
};

}  // namespace wx
