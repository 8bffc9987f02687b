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

void CreatureEffectsManager::ElapseTime(int deltaTime) {
  for (std::size_t i = 0; i < durableEffects_.size();) {
    const EffectPtr effect = durableEffects_[i];
    effect->ElapseTime(deltaTime);
    // The change's handlers may have changed the list: carry on from where the effect is now.
    auto at = std::find(durableEffects_.begin(), durableEffects_.end(), effect);
    if (at != durableEffects_.end() && effect->Expired()) {
      RemoveEffect(effect, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
      at = std::find(durableEffects_.begin(), durableEffects_.end(), effect);
      if (at == durableEffects_.end()) continue;  // the next effect has taken its place
    }
    if (at != durableEffects_.end()) i = static_cast<std::size_t>(at - durableEffects_.begin()) + 1;
  }
  engine::Log::InfoFormat(this, "{0} effects elapse time", Owner());
}

void CreatureEffectsManager::LosePowerAtTime(EffectPowerLossTime, int powerLoss) {
  // Effects without settings lose power at both times, and no effect has its settings yet.
  ElapseTime(powerLoss);
}

void CreatureEffectsManager::OnEffectWorked(const EffectPtr& effect, const EffectWorkInfo& workInfo) {
  EffectWorked.Invoke(this, effect, workInfo);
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
