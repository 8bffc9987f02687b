/*
 * Stores the heal's numbers and, on application, passes them to the source creature, at once or
 * delayed.
 */
#include "rules/effects/effect_heal.h"

#include "duel/creature.h"

namespace wx {

EffectHeal::EffectHeal(int healAmount, float healDelay, HealTypes healType)
    : Effect(EffectType::Heal, EffectDurationType::Instant, 0),
      healAmount(healAmount),
      healDelay(healDelay),
      healType(healType) {}

void EffectHeal::OnEffectApplied(Creature* source, Creature*, const std::shared_ptr<EffectChangeReason>& changeReason) {
  // A dead or missing source gets nothing, and the target parameter is ignored. shared_from_this
  // needs the heal to be held by a shared_ptr.
  if (!engine::IsAlive(source)) return;
  if (healDelay > 0)
    source->HealHpDelayed(healAmount, healDelay, shared_from_this(), changeReason);
  else
    source->HealHP(healAmount, shared_from_this(), changeReason);
}

}  // namespace wx
