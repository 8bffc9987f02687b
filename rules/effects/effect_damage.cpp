#include "rules/effects/effect_damage.h"

#include "duel/creature.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {

EffectDamage::EffectDamage(int damageAmount, ElementType damageElement, HitTypes hitType, float shakeIntensity,
                           float damageDelay)
    : Effect(EffectType::Damage, EffectDurationType::Instant, 0),
      damageAmount(damageAmount),
      damageDelay(damageDelay),
      damageElement(damageElement),
      hitType(hitType),
      damageshakeIntensity(shakeIntensity) {}

void EffectDamage::OnEffectApplied(Creature*, Creature* target, const std::shared_ptr<EffectChangeReason>& changeReason) {
  CreatureEffectsManager* effects = Manager.get();
  if (!effects || !engine::IsAlive(target)) return;
  const std::shared_ptr<Effect> self = shared_from_this();
  // A hit without a reason counts as one without a cast or another effect.
  const std::shared_ptr<SpellCastInfo> cast = changeReason ? changeReason->spellCastInfo : nullptr;
  int amount = damageAmount;

  // Fire thaws.
  if (damageElement == ElementType::Fire)
    if (const std::shared_ptr<Effect> frozen = effects->GetEffectOfType(EffectType::Frozen)) {
      effects->OnEffectWorked(frozen, EffectWorkInfo{"Unfreeze", true, cast, self});
      effects->RemoveEffectOfType(EffectType::Frozen, std::make_shared<EffectChangeReason>(self));
      if (LogInfo()) engine::Log::InfoFormat("Frozen effect is removed from {0}.", target->gameObject()->name());
    }

  if (damageDelay > 0)
    target->ApplyDamageDelayed(amount, damageDelay, self, changeReason, damageshakeIntensity);
  else
    target->ApplyDamage(amount, self, changeReason, damageshakeIntensity);
}

}  // namespace wx
