#pragma once
// The impact of the attack a shield at maximum power is thrown as: one metal hit of spellDamage
// whatever the power (or of the cast's own damage, when the throw sets one), which then cuts the
// target's vines.
#include <memory>
#include <string>

#include "rules/spells/spell_impact_script.h"

namespace wx {

class SpellImpactShieldPowerMax : public SpellImpactScript {
 public:
  static constexpr const char* kDescription = "Flying shield attack";

  using SpellImpactScript::SpellImpactScript;

  int spellDamage = 15;

  void SetDamage(int damage) { spellDamage = damage; }
  int GetSingleImpactDamageByPower(int) const override { return spellDamage; }

  void ApplySpellImpact(Creature* target, Creature* source,
                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) override;
  // Always kDescription.
  std::string GetSpellCastPreview(const std::string& baseDescription, const SpellCastInfo& spellCastInfo,
                                  const CreatureNamer& name) override;
  // ImpactSingle: spellDamage.
  std::string DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) override;
};

}  // namespace wx
