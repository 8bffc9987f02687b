#pragma once
// The water "out" spell's impact: one water hit of `damage` per cast, whatever the power; the
// spell's casts curve gives one cast per power point.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactWaterBullet : public SpellImpactScript {
 public:
  using SpellImpactScript::SpellImpactScript;

  int damage = 3;

  int GetSingleImpactDamageByPower(int) const override { return damage; }
  // The hits the texts count at a power: one per power point.
  int GetImpactCountByPower(int power) const { return power; }

  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // ImpactSingle: the damage of a hit; ImpactTotal: that times the power; ImpactCount: the power.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;

 protected:
  // The whole damage of the hits at the cast's power.
  std::string DescriptionClosingWithoutTarget(const SpellCastInfo& spellCastInfo) override;
};

}  // namespace wx
