/*
 * Heals the target by a fixed amount, then lets the water act on what the target carries: blazing
 * speed, barrier and vines, in that order. The heal goes through ApplyToTarget, while the other
 * steps call the effects themselves.
 */
#include "rules/spells/spell_impact_water_of_life.h"

#include "duel/creature.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_barrier.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/effects/effect_heal.h"
#include "rules/effects/effect_vine.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

void SpellImpactWaterOfLife::ApplySpellImpact(Creature* target, Creature* source,
                                              const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  if (!spellCastInfo) return;
  ApplyToTarget(target, source, spellCastInfo, std::make_shared<EffectHeal>(healAmount, 0.0f, HealTypes::BasicHeal));
  // Each step looks again: the one before may have changed what the target carries.
  CreatureEffectsManager* effects = engine::IsAlive(target) ? target->Effects() : nullptr;
  // The heal has already been tried by now; a target that is not alive, or has no effects manager,
  // gets none of the water's other work.
  if (!effects) return;
  if (auto blazingSpeed =
          std::dynamic_pointer_cast<EffectBlazingSpeed>(effects->GetEffectOfType(EffectType::BlazingSpeed)))
    blazingSpeed->Extinguish(spellCastInfo);
  if (auto barrier = std::dynamic_pointer_cast<EffectBarrier>(effects->GetEffectOfType(EffectType::Barrier)))
    barrier->WateringToMud(spellCastInfo);
  for (const std::shared_ptr<EffectVine>& vine : EffectVine::VinesOf(effects)) vine->Watering(spellCastInfo);
}

std::string SpellImpactWaterOfLife::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // At healAmount 3 and power 4 the total reads 12.
  return RepeatedImpactText(hashtag, healAmount, GetImpactCountByPower(SpellCastInfo::PowerOf(bonusPower)));
}

}  // namespace wx
