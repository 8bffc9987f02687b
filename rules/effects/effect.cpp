/*
 * Keeps the power of one effect and runs the overload that follows when its count reaches 10.
 * GainPower and LosePower go through ChangePowerBy, while ElapseTime goes straight to SetTimeLeft,
 * the one place that stores the count, raises PowerChanged and checks for power max. CheckPowerMax
 * then starts PowerMaxSequence on the manager, which reports the overload, lets the kind react
 * through OnPowerMax and removes the effect. Setting, impact script and spell are looked up from
 * the type on each call, so they can be null at any time.
 */
#include "rules/effects/effect.h"

#include <algorithm>
#include <limits>

#include "engine/format.h"
#include "engine/log.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_impact_script.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
// Whatever the sequence, its effect stops counting as working when it ends or is stopped.
struct WorkingScope {
  explicit WorkingScope(Effect& effect) : effect(effect) { effect.IsWorking = true; }
  ~WorkingScope() { effect.IsWorking = false; }
  // A copy would clear IsWorking from its own destructor while the sequence was still running.
  WorkingScope(const WorkingScope&) = delete;
  WorkingScope& operator=(const WorkingScope&) = delete;
  Effect& effect;
};

bool IsListed(const engine::Ref<CreatureEffectsManager>& manager, const std::shared_ptr<Effect>& effect) {
  return manager && manager->GetIndexOfEffect(effect) >= 0;
}
}  // namespace

Effect::Effect(EffectType type, EffectDurationType durationType, int duration)
    : type(type), durationType(durationType) {
  // Manager is still unset here, so a starting count of 10 or more is stored without starting the
  // overload.
  SetTimeLeft(duration);
}

int Effect::Power() const {
  switch (durationType) {
    case EffectDurationType::Temporary:
      return timeLeft_;
    case EffectDurationType::Permanent:
      return std::numeric_limits<int>::max();
    default:
      return 0;
  }
}

bool Effect::Expired() const {
  return durationType == EffectDurationType::Instant ||
         (durationType == EffectDurationType::Temporary && timeLeft_ <= 0);
}

EffectSetting* Effect::Info() const { return EffectSetting::GetByEffectType(type); }

SpellImpactScript* Effect::ImpactScript() const {
  const EffectSetting* setting = Info();
  return setting ? setting->spellImpactScript.get() : nullptr;
}

SpellSetting* Effect::Spell() const {
  const SpellImpactScript* script = ImpactScript();
  return script ? script->Spell() : nullptr;
}

bool Effect::LogInfo() const {
  const EffectSetting* setting = Info();
  return setting && setting->logInfo;
}

std::string Effect::Title() const { return TitleOf(type); }

std::string Effect::TitleOf(EffectType type) {
  const EffectSetting* setting = EffectSetting::GetByEffectType(type);
  return setting ? setting->title.ToString() : engine::ToText(type);
}

bool Effect::Instant() const { return Manager && Manager->Instant; }

void Effect::GainPower(int amount, SpellSetting* sourceSpell) {
  if (amount > 0) ChangePowerBy(amount, sourceSpell);
}

void Effect::LosePower(int amount, SpellSetting* sourceSpell) {
  LosePower(amount, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse), sourceSpell);
}

void Effect::LosePower(int amount, const std::shared_ptr<EffectChangeReason>& reason, SpellSetting* sourceSpell) {
  if (amount <= 0) return;
  ChangePowerBy(-amount, sourceSpell);
  // Power 3 losing 5 stops at 0, and both power events are raised before the manager is asked to
  // remove the effect. A permanent effect never expires, so it is not removed here.
  if (Expired() && Manager) Manager->RemoveEffect(weak_from_this().lock(), reason);
}

void Effect::ElapseTime(int amount) {
  // Raises PowerChanged but not PowerChangedBySpell, so listeners that follow spells do not see
  // time passing.
  if (amount > 0) SetTimeLeft(Power() - amount);
}

std::string Effect::ToString() const { return engine::Format("{0} ({1})", type, Power()); }

void Effect::OnEffectApplied(Creature*, Creature*, const std::shared_ptr<EffectChangeReason>&) {}

void Effect::OnEffectRemoved(Creature*, const std::shared_ptr<EffectChangeReason>&) {}

void Effect::OnPowerMax() {}

engine::Routine Effect::WaitUnlessInstant(float seconds) const {
  if (!Instant()) co_await engine::WaitForSeconds(seconds);
}

void Effect::Worked(const EffectWorkInfo& workInfo) {
  // shared_from_this throws when no shared_ptr owns the effect, so a kind must be held by one
  // before it reports work.
  if (CreatureEffectsManager* effects = Manager.get()) effects->OnEffectWorked(shared_from_this(), workInfo);
}

std::string Effect::Text(LocalizedText SpellLocalizedTextStorage::*label) {
  return (SpellLocalizedTextStorage::Instance()->*label).ToString();
}

void Effect::SetCheckPowerMaxOnPowerChanged(bool value) {
  if (value != checkPowerMaxOnPowerChanged_) checkPowerMaxOnPowerChanged_ = value;
  // Catches up on a count that reached 10 while the check was off.
  if (value) CheckPowerMax();
}

void Effect::SetTimeLeft(int value) {
  if (value < 0) value = 0;
  if (value == timeLeft_) return;
  const int old = timeLeft_;
  // Stored before the event, so a listener that calls Power() reads the new count.
  timeLeft_ = value;
  // Both counts are at least 0, so the difference fits.
  PowerChanged.Invoke(this, value - old);
  if (checkPowerMaxOnPowerChanged_) CheckPowerMax();
}

void Effect::ChangePowerBy(int amount, SpellSetting* sourceSpell) {
  if (amount == 0) return;
  // A permanent effect reads the largest int: the sum saturates instead of overflowing.
  const long long sum = static_cast<long long>(Power()) + amount;
  // MaxPower is a threshold and not a cap: 8 plus 5 stores 13.
  SetTimeLeft(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
  SpellSetting* spell = sourceSpell ? sourceSpell : Spell();
  // Power 3 losing 5 gives PowerChanged -3, but this event -5.
  PowerChangedBySpell.Invoke(this, amount, spell);
  if (spell && !spell->name().empty()) {
    const EffectSetting* setting = Info();
    engine::Log::Info("Effect Name=" + (setting ? setting->name() : engine::ToText(type)) +
                      "，PowerChanged=" + engine::ToText(amount) + " ,it changed by Spell= " + spell->name());
  }
}

void Effect::CheckPowerMax() {
  if (timeLeft_ < MaxPower || !Manager || powerMaxStarted_) return;
  const std::shared_ptr<Effect> self = weak_from_this().lock();
  // Only a listed effect overloads: one that has left its creature does nothing more there.
  if (!self || !IsListed(Manager, self)) return;
  // Set before the start, so a power change made while the routine starts cannot begin a second
  // one.
  powerMaxStarted_ = true;
  // A creature that is switched off runs no routine: a later change may try again.
  if (!Manager->StartRoutine(PowerMaxSequence(self, Manager)).valid()) powerMaxStarted_ = false;
}

// Static, with its parameters held by value in the coroutine frame: the effect stays alive through
// the waits even after the manager drops it.
engine::Routine Effect::PowerMaxSequence(std::shared_ptr<Effect> effect, engine::Ref<CreatureEffectsManager> manager) {
  const WorkingScope working(*effect);
  const EffectSetting* setting = effect->Info();
  // The setting is read in full before the first wait and not touched afterwards.
  const float powerMaxDelay = setting ? setting->powerMaxDelay : EffectSetting::kDefaultPowerMaxDelay;
  const float removeDelay = setting ? setting->powerMaxRemoveDelay : EffectSetting::kDefaultPowerMaxRemoveDelay;
  const bool positive = setting && setting->isPowerMaxInfoPositive;

  manager->OnEffectPowerMaxStart(effect);
  // Only the listing is checked after the wait, not the power: an effect that has dropped below 10
  // meanwhile still overloads.
  if (!effect->Instant()) {
    co_await engine::WaitForSeconds(powerMaxDelay);
    // Whatever happened in between, the sequence goes on only for an effect still on its creature.
    if (!IsListed(manager, effect)) co_return;
  }
  if (!manager) co_return;
  EffectWorkInfo info;
  info.message = Text(&SpellLocalizedTextStorage::powerMax);
  info.positive = positive;
  manager->OnEffectWorked(effect, info);
  // The handle is tested again after each call that runs listeners, since those may destroy the
  // creature.
  if (!manager) co_return;
  manager->OnEffectPowerMax(effect);
  if (!manager) co_return;
  effect->OnPowerMax();
  // Taken in instant mode too.
  if (removeDelay > 0) co_await engine::WaitForSeconds(removeDelay);
  // The reaction or the wait may already have led to the effect's removal.
  if (IsListed(manager, effect))
    manager->RemoveEffect(effect, std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::PowerMax));
}

}  // namespace wx
