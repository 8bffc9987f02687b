/*
 * Makes one water hit per call and lets the description texts multiply that hit by the power.
 */
#include "rules/spells/spell_impact_water_bullet.h"

#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactWaterBullet::ApplySpellImpact(Creature* target, Creature* source,
                                              const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  HitTarget(target, source, spellCastInfo, ElementType::Water, HitTypes::WaveHit, 1.0f);
}

std::string SpellImpactWaterBullet::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // With damage 3 at power 4, the single hit is 3, the count 4 and the total 12.
  return RepeatedImpactText(hashtag, damage, GetImpactCountByPower(SpellCastInfo::PowerOf(bonusPower)));
}

}  // namespace wx
