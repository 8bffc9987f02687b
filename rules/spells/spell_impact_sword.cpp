/*
 * Strikes the target with one metal hit, then cuts its vines, and gives the damage figure for
 * description texts.
 */
#include "rules/spells/spell_impact_sword.h"

#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactSword::ApplySpellImpact(Creature* target, Creature* source,
                                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  HitTarget(target, source, spellCastInfo, ElementType::Metal, HitTypes::SwordHit, 1.0f);
  CutVines(target, spellCastInfo);
}

std::string SpellImpactSword::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // With the default fields, power 3 reads 9 + 3 x 1 = 12.
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetSingleImpactDamageByPower(SpellCastInfo::PowerOf(bonusPower)));
  return {};
}

}  // namespace wx
