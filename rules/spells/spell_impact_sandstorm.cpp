/*
 * Deals one earth hit to the target through the common hit helper and fills the description tags,
 * leaving the duration tag to the base class.
 */
#include "rules/spells/spell_impact_sandstorm.h"

#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactSandstorm::ApplySpellImpact(Creature* target, Creature* source,
                                            const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  // A null cast needs no check here, since HitTarget returns on one.
  HitTarget(target, source, spellCastInfo, ElementType::Earth, HitTypes::SandHit, kShakeIntensity);
}

std::string SpellImpactSandstorm::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // With the default fields, power 5 gives 3 + 5 x 2 = 13.
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetSingleImpactDamageByPower(SpellCastInfo::PowerOf(bonusPower)));
  return SpellImpactEarthDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
}

}  // namespace wx
