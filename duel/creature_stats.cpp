/*
 * Keeps a creature's hit points and turns their fall to 0 into a death. Damage and direct setting
 * change hpCurrent first and then go through CheckDeath, which either announces the death or fakes
 * it and schedules Respawn. Event handlers may destroy the component, so ApplyDamage and the
 * real-death path hold a reference to it and test that before touching members again.
 */
#include "duel/creature_stats.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "framework/messaging/messenger.h"
#include "rules/effects/creature_effects_manager.h"

namespace wx {

namespace {
// Totals from settings or saves below 0 count as 0.
int Total(const CreatureStats& stats) { return std::max(stats.hpTotal, 0); }
}  // namespace

// With hpTotal 30, 45 is stored as 30 and -5 as 0. An unchanged value returns before CheckDeath,
// so setting 0 on a dead creature does not announce its death again. Neither Damaged nor Healed is
// raised.
void CreatureStats::SetHpCurrent(int value) {
  const int clamped = std::clamp(value, 0, Total(*this));
  hpCurrentHasBeenSet = true;
  if (clamped == hpCurrent) return;
  hpCurrent = clamped;
  CheckDeath();
}

int CreatureStats::HpLost() const {
  const long long lost = static_cast<long long>(hpTotal) - hpCurrent;
  return static_cast<int>(
      std::clamp<long long>(lost, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounded up and inclusive: a total of 30 gives 7.5, hence 8, so 8 hit points count as near death
// and 9 do not.
bool CreatureStats::NearDeath() const {
  return hpCurrent <= static_cast<long long>(std::ceil(static_cast<double>(hpTotal) * 0.25));
}

Creature* CreatureStats::Owner() const { return GetComponent<Creature>(); }

void CreatureStats::ApplyDamage(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason,
                                bool silent, float shakeIntensity) {
  if (invincible_ || amount <= 0 || hpCurrent <= 0) return;
  // Listeners get the amount really lost: 9 damage against 5 hit points reports 5, and hpCurrent
  // is already 0 when they run.
  const int taken = std::min(amount, hpCurrent);
  hpCurrent -= taken;
  const engine::Ref<CreatureStats> self(this);
  if (!silent) Damaged.Invoke(this, taken, sourceEffect, effectChangeReason);
  if (!self) return;
  DamageShaked.Invoke(silent ? 0.f : shakeIntensity);
  if (!self) return;
  CheckDeath();
}

void CreatureStats::HealHP(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason) {
  const int healed = CalculateHealResultAmount(amount);
  if (healed <= 0) return;
  hpCurrent += healed;
  Healed.Invoke(this, healed, sourceEffect, effectChangeReason);
}

int CreatureStats::CalculateHealResultAmount(int amount) const {
  // Healing therefore cannot undo a fake death while Respawn is still pending.
  if (hpCurrent <= 0) return 0;
  const long long missing = static_cast<long long>(hpTotal) - hpCurrent;
  return static_cast<int>(std::min<long long>(amount, missing));
}

void CreatureStats::Kill() {
  // ApplyDamage ignores the invincible, so their hit points are set to 0 directly, which still
  // reaches CheckDeath.
  if (invincible_)
    SetHpCurrent(0);
  else
    ApplyDamage(hpCurrent, nullptr, nullptr, false, 1);
}

void CreatureStats::KillSilently() {
  if (invincible_)
    SetHpCurrent(0);
  else
    ApplyDamage(hpCurrent, nullptr, nullptr, true, 0);
}

void CreatureStats::CheckDeath() {
  if (hpCurrent > 0) return;
  if (!canRespawn_) {
    const engine::Ref<CreatureStats> self(this);
    Killed.Invoke(this);
    // The mute flag is read after the Killed handlers have run, so one of them can still hold back
    // the message.
    if (self && !muteMessageKilled_)
      Messenger::Broadcast(MessageKilled, std::any(engine::Ref<engine::Object>(this)),
                           MessengerMode::DONT_REQUIRE_LISTENER);
    return;
  }
  FakeKilled.Invoke(this);
  Invoke([this] { Respawn(); }, kRespawnDelay);
}

std::string CreatureStats::ToString() const { return engine::Format("HP: {0:00}/{1:00}", hpCurrent, hpTotal); }

void CreatureStats::Start() {
  if (!hpCurrentHasBeenSet) hpCurrent = Total(*this);
}

void CreatureStats::Respawn() {
  hpCurrent = Total(*this);
  Creature* owner = Owner();
  if (CreatureEffectsManager* effects = owner ? owner->Effects() : nullptr) {
    const auto reason = std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse);
    // The front is fetched anew on each pass, so no iterator has to survive RemoveEffect.
    while (!effects->DurableEffects().empty()) {
      const auto first = effects->DurableEffects().front();
      effects->RemoveEffect(first, reason);
      // An effect that puts itself back would hold the loop forever.
      if (!effects->DurableEffects().empty() && effects->DurableEffects().front() == first) break;
    }
  }
  Creature* opponent = owner ? owner->opponent.get() : nullptr;
  VsGameRoundController* roundController = VsGameRoundController::Instance();
  // An opponent whose round it already is keeps it without a second start.
  if (opponent && roundController && roundController->CurrentCreature() != opponent)
    roundController->StartRoundFor(opponent);
  Respawned.Invoke(this);
}

}  // namespace wx
