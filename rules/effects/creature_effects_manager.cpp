#include "rules/effects/creature_effects_manager.h"

#include <algorithm>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/log.h"

namespace wx {

Creature* CreatureEffectsManager::Owner() const { return GetComponent<Creature>(); }

void CreatureEffectsManager::ApplyEffect(const EffectPtr& effect, Creature* source, const ReasonPtr& changeReason) {
  if (ImmuneToEffects || !effect) return;
  effect->Manager = this;
  ApplyEffectStarted.Invoke(this, effect, changeReason);
  switch (effect->durationType) {
    case EffectDurationType::Instant:
      effect->OnEffectApplied(source, Owner(), changeReason);
      EffectApplied.Invoke(this, effect, changeReason);
      effect->OnEffectRemoved(Owner(), nullptr);
      return;
    case EffectDurationType::Temporary:
      if (effect->Power() <= 0) return;
      break;
    case EffectDurationType::Permanent:
      break;
    default:
      return;
  }
  if (const EffectPtr present = GetEffectOfType(effect->type)) {
    present->GainPower(effect->Power());
    return;
  }
  durableEffects_.push_back(effect);
  effect->OnEffectApplied(source, Owner(), changeReason);
  EffectApplied.Invoke(this, effect, changeReason);
  DurableEffectsChanged.Invoke(this);
  effect->PowerChanged.Add(this, &CreatureEffectsManager::ForwardPowerChanged);
  EffectPowerChanged.Invoke(this, effect, effect->Power());
}

void CreatureEffectsManager::RemoveEffect(const EffectPtr& effect, const ReasonPtr& changeReason) {
  const auto found = std::find(durableEffects_.begin(), durableEffects_.end(), effect);
  if (!effect || found == durableEffects_.end()) {
    const auto reason = changeReason ? changeReason->reasonType : EffectChangeReason::ReasonType::TimeElapse;
    engine::Log::WarningFormat(this, "Failed to remove effect {0} by reason: {1}",
                               effect ? effect->ToString() : std::string("null"), reason);
    return;
  }
  durableEffects_.erase(found);
  effect->OnEffectRemoved(Owner(), changeReason);
  EffectRemoved.Invoke(this, effect, changeReason);
  DurableEffectsChanged.Invoke(this);
  effect->PowerChanged.Remove(this, &CreatureEffectsManager::ForwardPowerChanged);
  EffectPowerChanged.Invoke(this, effect, -effect->Power());
}

CreatureEffectsManager::EffectPtr CreatureEffectsManager::GetEffectOfType(EffectType type) const {
  for (const EffectPtr& effect : durableEffects_)
    if (effect->type == type) return effect;
  return nullptr;
}

bool CreatureEffectsManager::HasWorkingEffect() const {
  return std::any_of(durableEffects_.begin(), durableEffects_.end(), [](const EffectPtr& e) { return e->IsWorking; });
}

std::string CreatureEffectsManager::ToString() const {
  std::string list;
  for (const EffectPtr& effect : durableEffects_) {
    if (!list.empty()) list += ", ";
    list += effect->ToString();
  }
  return "Durable Effects: " + list;
}

void CreatureEffectsManager::ForwardPowerChanged(Effect* effect, int deltaPower) {
  for (const EffectPtr& listed : durableEffects_)
    if (listed.get() == effect) {
      EffectPowerChanged.Invoke(this, listed, deltaPower);
      return;
    }
}

}  // namespace wx
