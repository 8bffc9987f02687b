/*
 * Puts a barrier on the cast's target and fills the description tags with its numbers. Only the
 * duration is handed to the effect made here.
 */
#include "rules/spells/spell_impact_barrier.h"

#include "rules/effects/effect_barrier.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactBarrier::ApplySpellImpact(Creature* target, Creature* source,
                                          const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  // The power is read from the cast below, so a null cast must stop here.
  if (!spellCastInfo) return;
  ApplyToTarget(target, source, spellCastInfo,
                std::make_shared<EffectBarrier>(GetDurationByPower(spellCastInfo->Power())));
}

std::string SpellImpactBarrier::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // With the default fields, bonus power 2 means power 5 and a reduction of 3 + 5 x 1 = 8.
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetDamageReductionPerHitByPower(SpellCastInfo::PowerOf(bonusPower)));
  return SpellImpactEarthDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
}

}  // namespace wx
