/*
 * Answers whether a creature has an effect of a given type, and announces a change when that
 * answer may have become different. The answer is looked up afresh on each query; the
 * subscriptions only tell when to ask again. followed_ remembers whose events are subscribed to,
 * so they can be removed even after targetCreature has changed.
 */
#include "rules/effects/switch_condition_creature_has_effect.h"

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"

namespace wx {

void SwitchConditionCreatureHasEffect::SetTargetCreature(Creature* value) {
  // Setting the same creature again neither resubscribes nor announces anything.
  if (engine::Ref<Creature>(value) == targetCreature) return;
  StopFollowing();
  targetCreature = value;
  // While disabled only the target is stored; OnEnable subscribes later.
  if (value && isActiveAndEnabled()) Follow(value);
  OnConditionChanged();
}

bool SwitchConditionCreatureHasEffect::HasMetCondition() const {
  bool met = false;
  // Without a creature or a setting the condition does not hold.
  if (targetCreature && targetEffect)
    if (const auto* effects = targetCreature->GetComponent<CreatureEffectsManager>())
      met = effects->HasEffectOfType(targetEffect->type);
  if (debugLog) engine::Log::InfoFormat(this, "检测目标Effect：{0}是否存在，结果{1}", targetEffect.get(), met);
  return met;
}

std::string SwitchConditionCreatureHasEffect::ConditionDescription() const {
  if (!targetCreature || !targetEffect) return "未指定目标";
  return engine::Format("检测{0}中是否包含Effect{1}", targetCreature->name(), targetEffect.get());
}

void SwitchConditionCreatureHasEffect::HandleEffectChanged(CreatureEffectsManager*, std::shared_ptr<Effect> effect,
                                                           std::shared_ptr<EffectChangeReason>) {
  if (effect && targetEffect && effect->Info() == targetEffect.get()) OnConditionChanged();
}

void SwitchConditionCreatureHasEffect::OnEnable() {
  // Announced on enabling because changes made while disabled were not followed.
  OnConditionChanged();
  if (targetCreature) Follow(targetCreature.get());
}

void SwitchConditionCreatureHasEffect::OnDisable() { StopFollowing(); }

void SwitchConditionCreatureHasEffect::Follow(Creature* creature) {
  // Drops an earlier subscription first, so the handler is not added twice.
  StopFollowing();
  CreatureEffectsManager* effects = creature->Effects();
  if (!effects) return;
  effects->EffectApplied.Add(this, &SwitchConditionCreatureHasEffect::HandleEffectChanged);
  effects->EffectRemoved.Add(this, &SwitchConditionCreatureHasEffect::HandleEffectChanged);
  followed_ = effects;
}

void SwitchConditionCreatureHasEffect::StopFollowing() {
  // The manager may have been destroyed meanwhile, and then there is nothing to unsubscribe from.
  if (followed_) {
    followed_->EffectApplied.Remove(this, &SwitchConditionCreatureHasEffect::HandleEffectChanged);
    followed_->EffectRemoved.Remove(this, &SwitchConditionCreatureHasEffect::HandleEffectChanged);
  }
  followed_ = nullptr;
}

}  // namespace wx
