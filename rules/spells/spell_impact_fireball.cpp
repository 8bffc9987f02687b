/*
 * Hits the target with fire first and then looks for blazing speed on it, which gains the cast's
 * power and is reported as having worked. The lookup comes after the hit, so an effect that the
 * hit removed is not fuelled.
 */
#include "rules/spells/spell_impact_fireball.h"

#include "duel/creature.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_damage.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_localized_text_storage.h"

namespace wx {

void SpellImpactFireball::ApplySpellImpact(Creature* target, Creature* source,
                                           const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  if (!spellCastInfo) return;
  HitTarget(target, source, spellCastInfo, ElementType::Fire, HitTypes::FireHit, 1.0f);
  // The hit may have left the target's blazing speed, or the target itself, behind.
  CreatureEffectsManager* effects = engine::IsAlive(target) ? target->Effects() : nullptr;
  if (!effects) return;
  const std::shared_ptr<Effect> blazingSpeed = effects->GetEffectOfType(EffectType::BlazingSpeed);
  if (!blazingSpeed) return;
  // The gain is the cast's whole power, whatever damage the hit did.
  blazingSpeed->GainPower(spellCastInfo->Power(), spellCastInfo->Spell());
  EffectWorkInfo info;
  info.message = SpellLocalizedTextStorage::Instance()->fireFuel.ToString();
  info.positive = true;
  info.targetSpell = spellCastInfo;
  // The shared pointer held here keeps the effect valid for this report even if the gain took it
  // off the target.
  effects->OnEffectWorked(blazingSpeed, info);
}

std::string SpellImpactFireball::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  // With the default fields, power 5 gives 6 + 5 x 2 = 16.
  if (hashtag == DescriptionHashtag::ImpactSingle)
    return std::to_string(GetSingleImpactDamageByPower(SpellCastInfo::PowerOf(bonusPower)));
  return {};
}

}  // namespace wx
