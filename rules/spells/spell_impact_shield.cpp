/*
 * Puts an EffectShield on the target, lasting as long as the cast's power gives, and supplies the
 * defence and power figures for description texts. Without cast info nothing is applied.
 */
#include "rules/spells/spell_impact_shield.h"

#include "rules/effects/effect_shield.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactShield::ApplySpellImpact(Creature* target, Creature* source,
                                         const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  if (!spellCastInfo) return;
  ApplyToTarget(target, source, spellCastInfo,
                std::make_shared<EffectShield>(GetDurationByPower(spellCastInfo->Power())));
}

std::string SpellImpactShield::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  const int power = SpellCastInfo::PowerOf(bonusPower);
  switch (hashtag) {
    case DescriptionHashtag::ImpactSingle:
      return std::to_string(GetDefenseByPower(power));
    case DescriptionHashtag::ImpactCount:
      return std::to_string(power);
    // Hashtags not answered here, such as the duration, are left to the durable-effect base class.
    default:
      return SpellImpactDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
  }
}

}  // namespace wx
