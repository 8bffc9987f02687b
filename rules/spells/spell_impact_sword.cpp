#include "rules/spells/spell_impact_sword.h"

#include "duel/creature.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactSword::ApplySpellImpact(Creature* target, Creature* source,
                                        const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  HitTarget(target, source, spellCastInfo, ElementType::Metal, HitTypes::SwordHit, 1.0f);
  // Metal cuts the vines the hit has left.
  if (!spellCastInfo || !engine::IsAlive(target)) return;
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(target->Effects())) vine->BreakByCut(target, spellCastInfo, nullptr);
}

std::string SpellImpactSword::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetSingleImpactDamageByPower(SpellCastInfo::PowerOf(bonusPower)));
  return {};
}

}  // namespace wx
