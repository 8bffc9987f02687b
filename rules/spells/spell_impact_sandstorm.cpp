#include "rules/spells/spell_impact_sandstorm.h"

#include "duel/creature.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactSandstorm::ApplySpellImpact(Creature* target, Creature* source,
                                            const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  if (!spellCastInfo) return;
  ApplyToTarget(target, source, spellCastInfo,
                std::make_shared<EffectDamage>(GetSingleImpactDamageByPower(spellCastInfo->Power()), ElementType::Earth, HitTypes::SandHit,
                                               kShakeIntensity));
}

std::string SpellImpactSandstorm::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetSingleImpactDamageByPower(SpellCastInfo::PowerOf(bonusPower)));
  return SpellImpactDurableEffect::DescriptionHashtagToText(hashtag, bonusPower);
}

}  // namespace wx
