/*
 * Puts a healing or a spiky vine on the target, the kind being chosen by the subclass through
 * VineEffectType, and answers the amount hashtag for both kinds.
 */
#include "rules/spells/spell_impact_vine.h"

#include "engine/log.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactVine::ApplySpellImpact(Creature* target, Creature* source,
                                       const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  // The duration below needs the cast's power, so a null cast ends here.
  if (!spellCastInfo) return;
  const int duration = GetDurationByPower(spellCastInfo->Power());
  switch (VineEffectType()) {
    case EffectType::HealVine:
      ApplyToTarget(target, source, spellCastInfo, std::make_shared<EffectVineHeal>(duration));
      return;
    case EffectType::SpikyVine:
      ApplyToTarget(target, source, spellCastInfo, std::make_shared<EffectVineSpiky>(duration));
      return;
    default:
      // A subclass with another type leaves the target without a new effect; only this warning
      // tells of it.
      engine::Log::WarningFormat("{0} doesn't support EffectType: {1}", "SpellImpactVine", VineEffectType());
  }
}

std::string SpellImpactVine::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetImpactAmountByPower(SpellCastInfo::PowerOf(bonusPower)));
  return SpellImpactDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
}

}  // namespace wx
