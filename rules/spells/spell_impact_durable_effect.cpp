#include "rules/spells/spell_impact_durable_effect.h"

#include "duel/creature.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

std::string SpellImpactDurableEffect::DescriptionHashtagToText(DescriptionHashtag hashtag, int bonusPower) {
  if (hashtag == DescriptionHashtag::Duration) return std::to_string(GetDurationByPower(SpellCastInfo::PowerOf(bonusPower)));
  return {};
}

void SpellImpactDurableEffect::ApplyToTarget(Creature* target, Creature* source,
                                             const std::shared_ptr<SpellCastInfo>& spellCastInfo,
                                             std::shared_ptr<Effect> effect) {
  CreatureEffectsManager* effects = engine::IsAlive(target) ? target->Effects() : nullptr;
  if (!effects) return;
  effects->ApplyEffect(effect, source, std::make_shared<EffectChangeReason>(spellCastInfo));
}

}  // namespace wx
