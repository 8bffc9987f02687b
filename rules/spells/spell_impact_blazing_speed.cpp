/*
 * Puts blazing speed on the cast's target, with the duration for the cast's power, and fills the
 * description tags with its numbers.
 */
#include "rules/spells/spell_impact_blazing_speed.h"

#include "rules/effects/effect_blazing_speed.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactBlazingSpeed::ApplySpellImpact(Creature* target, Creature* source,
                                               const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  // The duration needs the cast's power, so a null cast applies nothing.
  if (!spellCastInfo) return;
  ApplyToTarget(target, source, spellCastInfo,
                std::make_shared<EffectBlazingSpeed>(GetDurationByPower(spellCastInfo->Power())));
}

std::string SpellImpactBlazingSpeed::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // The default factor per power is 0, which leaves the bonus turns at the base of 1 for any
  // power.
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetBonusTurnsByPower(SpellCastInfo::PowerOf(bonusPower)));
  return SpellImpactDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
}

}  // namespace wx
