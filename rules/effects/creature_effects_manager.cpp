/*
 * Applies effects to a creature, keeps the lasting ones in a list and announces the changes.
 * Instant effects are applied and removed within one call and are not listed; a lasting effect
 * whose type is already listed only adds its power to the one there. Handlers may change the list
 * during these calls, so the code looks an effect up again after calling out instead of relying on
 * an old index. Power changes of listed effects are passed on from the end of ApplyEffect until
 * removal.
 */
#include "rules/effects/creature_effects_manager.h"

#include <algorithm>
#include <cstddef>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/log.h"
#include "rules/effects/effect_setting.h"

namespace wx {

namespace {
EffectChangeReason::ReasonType TypeOf(const CreatureEffectsManager::ReasonPtr& reason) {
  // A missing reason is reported in the log as elapsed time.
  return reason ? reason->reasonType : EffectChangeReason::ReasonType::TimeElapse;
}
}  // namespace

Creature* CreatureEffectsManager::Owner() const { return GetComponent<Creature>(); }

void CreatureEffectsManager::ApplyEffect(const EffectPtr& effect, Creature* source, const ReasonPtr& changeReason) {
  if (ImmuneToEffects || !effect) return;
  effect->Manager = this;
  // Raised before the checks below, so listeners also hear of effects that are then dropped for
  // lack of power or merged into a present one. Manager is already set for them.
  ApplyEffectStarted.Invoke(this, effect, changeReason);
  switch (effect->durationType) {
    case EffectDurationType::Instant:
      effect->OnEffectApplied(source, Owner(), changeReason);
      EffectApplied.Invoke(this, effect, changeReason);
      // An instant effect is removed without a reason, and EffectRemoved is not raised for it.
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
    // The new object is dropped: it is not listed, and neither its OnEffectApplied nor
    // EffectApplied is called. For an applied effect of power 3, the present one is asked to gain
    // 3.
    present->GainPower(effect->Power());
    return;
  }
  durableEffects_.push_back(effect);
  // The effect's own reaction, and those who follow its arrival, may take it off again; what
  // follows is only for an effect that is still here.
  effect->OnEffectApplied(source, Owner(), changeReason);
  if (!IsListed(effect)) return;
  EffectApplied.Invoke(this, effect, changeReason);
  if (!IsListed(effect)) return;
  DurableEffectsChanged.Invoke(this);
  if (!IsListed(effect)) return;
  // Subscribed only now, so changes made during the effect's own reaction are not forwarded one by
  // one. An effect of power 3 that its reaction raises to 4 is reported once, as +4.
  effect->PowerChanged.Add(this, &CreatureEffectsManager::ForwardPowerChanged);
  EffectPowerChanged.Invoke(this, effect, effect->Power());
}

void CreatureEffectsManager::RemoveEffect(const EffectPtr& effect, const ReasonPtr& changeReason) {
  const int index = GetIndexOfEffect(effect);
  if (index < 0) {
    engine::Log::WarningFormat(this, "Failed to remove effect {0} by reason: {1}",
                               effect ? effect->ToString() : std::string("null"), TypeOf(changeReason));
    return;
  }
  RemoveEffectAt(index, changeReason);
}

void CreatureEffectsManager::RemoveEffectOfType(EffectType type, const ReasonPtr& changeReason) {
  for (std::size_t i = 0; i < durableEffects_.size();) {
    const EffectPtr effect = durableEffects_[i];
    if (effect->type != type) {
      ++i;
      continue;
    }
    RemoveEffect(effect, changeReason);
    // A removal's handlers may change the list: go on after the effect when it is still there.
    const int at = GetIndexOfEffect(effect);
    if (at >= 0) i = static_cast<std::size_t>(at) + 1;
  }
}

void CreatureEffectsManager::RemoveEffectAt(int index, const ReasonPtr& changeReason) {
  if (index < 0 || static_cast<std::size_t>(index) >= durableEffects_.size()) return;
  // Copied before the erase: the caller's reference may point into the list itself, and the effect
  // is still needed for the calls below.
  const EffectPtr effect = durableEffects_[static_cast<std::size_t>(index)];
  // Erased first, so the handlers below already see the list without the effect.
  durableEffects_.erase(durableEffects_.begin() + index);
  effect->OnEffectRemoved(Owner(), changeReason);
  EffectRemoved.Invoke(this, effect, changeReason);
  DurableEffectsChanged.Invoke(this);
  effect->PowerChanged.Remove(this, &CreatureEffectsManager::ForwardPowerChanged);
  // Mirrors the report made on arrival: an effect removed at power 3 reports -3.
  EffectPowerChanged.Invoke(this, effect, -effect->Power());
  engine::Log::InfoFormat(this, "Effect removed: {0} by reason: {1}", effect->ToString(), TypeOf(changeReason));
}

CreatureEffectsManager::EffectPtr CreatureEffectsManager::GetEffectOfType(EffectType type) const {
  for (const EffectPtr& effect : durableEffects_)
    if (effect->type == type) return effect;
  return nullptr;
}

int CreatureEffectsManager::GetIndexOfEffect(const EffectPtr& effect) const {
  if (!effect) return -1;
  const auto found = std::find(durableEffects_.begin(), durableEffects_.end(), effect);
  return found == durableEffects_.end() ? -1 : static_cast<int>(found - durableEffects_.begin());
}

bool CreatureEffectsManager::HasWorkingEffect() const {
  return std::any_of(durableEffects_.begin(), durableEffects_.end(), [](const EffectPtr& e) { return e->IsWorking; });
}

void CreatureEffectsManager::ElapseTime(int deltaTime, const std::vector<EffectPowerLossTime>* excludedPowerLossTimes) {
  for (std::size_t i = 0; i < durableEffects_.size();) {
    const EffectPtr effect = durableEffects_[i];
    if (excludedPowerLossTimes) {
      // An effect without a setting cannot be excluded and loses time in any case.
      const EffectSetting* setting = effect->Info();
      if (setting && std::find(excludedPowerLossTimes->begin(), excludedPowerLossTimes->end(),
                               setting->powerLossTime) != excludedPowerLossTimes->end()) {
        ++i;
        continue;
      }
    }
    effect->ElapseTime(deltaTime);
    // The change's handlers may have changed the list: carry on from where the effect is now.
    int at = GetIndexOfEffect(effect);
    // Handlers may have removed the effect already, so it must still be listed to be removed here.
    // With A, B and C listed and A expiring at index 0, B moves to 0 and the index stays there.
    if (at >= 0 && effect->Expired()) {
      RemoveEffect(effect, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse));
      at = GetIndexOfEffect(effect);
      if (at < 0) continue;  // the next effect has taken its place
    }
    if (at >= 0) i = static_cast<std::size_t>(at) + 1;
  }
  engine::Log::InfoFormat(this, "{0} effects elapse time", Owner());
}

void CreatureEffectsManager::LosePowerAtTime(EffectPowerLossTime powerLossTime, int powerLoss) {
  // Leaves out the round moment that was not asked for: RoundEnd gives an exclusion list of just
  // RoundStart. Effects with some other power loss time are in neither list and lose power on both
  // calls.
  std::vector<EffectPowerLossTime> excluded{EffectPowerLossTime::RoundEnd, EffectPowerLossTime::RoundStart};
  std::erase(excluded, powerLossTime);
  ElapseTime(powerLoss, &excluded);
}

// This and the next three methods only raise their event with this manager as sender; whether the
// effect is listed is not checked.
void CreatureEffectsManager::OnEffectWorked(const EffectPtr& effect, const EffectWorkInfo& workInfo) {
  EffectWorked.Invoke(this, effect, workInfo);
}

void CreatureEffectsManager::OnEffectPowerMaxStart(const EffectPtr& effect) {
  EffectPowerMaxStarted.Invoke(this, effect);
}

void CreatureEffectsManager::OnEffectPowerMax(const EffectPtr& effect) { EffectPowerMax.Invoke(this, effect); }

void CreatureEffectsManager::OnSpecficEffectStarted(const EffectPtr& effect) {
  SpecficEffectStarted.Invoke(this, effect);
}

std::string CreatureEffectsManager::ToString() const {
  std::string list;
  for (const EffectPtr& effect : durableEffects_) {
    if (!list.empty()) list += ", ";
    list += effect->ToString();
  }
  return "Durable Effects: " + list;
}

// The effect reports itself by plain pointer, while listeners expect the shared one, so it is
// searched for in the list. A change from an effect no longer listed is not passed on.
void CreatureEffectsManager::ForwardPowerChanged(Effect* effect, int deltaPower) {
  for (const EffectPtr& listed : durableEffects_)
    if (listed.get() == effect) {
      EffectPowerChanged.Invoke(this, listed, deltaPower);
      return;
    }
}

}  // namespace wx
