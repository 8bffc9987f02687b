/*
 * Fills the duration tag for the durable kinds; the default fields at power 5 give 3 + 5 = 8.
 */
#include "rules/spells/spell_impact_durable_effect.h"

#include "rules/spells/spell_cast_info.h"

namespace wx {

std::string SpellImpactDurableEffect::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  if (hashtag == DescriptionHashtag::Duration)
    return std::to_string(GetDurationByPower(SpellCastInfo::PowerOf(bonusPower)));
  return {};
}

}  // namespace wx
