#pragma once
// A creature's hit points and death. All damage and healing of the duel ends here; a real death
// is also the game-wide message "creature_killed". A creature that may respawn fakes its death
// and comes back with full hit points three seconds later, handing the round to its opponent.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

class Creature;

class CreatureStats : public engine::Behaviour {
 public:
  using EffectPtr = std::shared_ptr<Effect>;
  using ReasonPtr = std::shared_ptr<EffectChangeReason>;
  using KilledEventHandler = std::function<void(CreatureStats* stats)>;
  using RespawnEventHandler = std::function<void(CreatureStats* stats)>;
  using HpChangedEventHandler =
      std::function<void(CreatureStats* stats, int amount, EffectPtr sourceEffect, ReasonPtr effectChangeReason)>;
  using DamageShakeEventHandler = std::function<void(float shakeWeight)>;

  static constexpr const char* MessageKilled = "creature_killed";
  // Seconds from a fake death to the respawn.
  static constexpr float kRespawnDelay = 3;

  engine::Event<CreatureStats*> Killed;
  engine::Event<CreatureStats*> FakeKilled;
  engine::Event<CreatureStats*> Respawned;
  // With the amount really added or taken.
  engine::Event<CreatureStats*, int, EffectPtr, ReasonPtr> Healed;
  engine::Event<CreatureStats*, int, EffectPtr, ReasonPtr> Damaged;
  engine::Event<float> DamageShaked;

  int hpTotal = 30;
  int hpCurrent = 0;
  // Once anything has set the current hit points; else the start fills them up.
  bool hpCurrentHasBeenSet = false;

  int HpCurrent() const { return hpCurrent; }
  // Clamped to 0..hpTotal; a change checks death. Marks the hit points as set in any case.
  void SetHpCurrent(int value);
  // Saturating.
  int HpLost() const;
  bool HpLow() const { return hpCurrent < hpTotal / 3; }
  bool NearDeath() const;
  bool Dead() const { return hpCurrent <= 0; }
  Creature* Owner() const;

  bool MuteMessageKilled() const { return muteMessageKilled_; }
  void SetMuteMessageKilled(bool value) { muteMessageKilled_ = value; }
  bool Invincible() const { return invincible_; }
  void SetInvincible(bool value) { invincible_ = value; }
  // Read at the moment of death.
  bool CanRespawn() const { return canRespawn_; }
  void SetCanRespawn(bool value) { canRespawn_ = value; }

  // Ignored when invincible, for an amount of 0 or less, and for the dead. A silent damage raises
  // no Damaged and shakes with 0.
  void ApplyDamage(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason, bool silent,
                   float shakeIntensity);
  // Nothing for the dead; at most up to hpTotal.
  void HealHP(int amount) { HealHP(amount, nullptr, nullptr); }
  void HealHP(int amount, const EffectPtr& sourceEffect, const ReasonPtr& effectChangeReason);
  // What HealHP would add.
  int CalculateHealResultAmount(int amount) const;
  // Overrides invincibility, without damage events.
  void Kill();
  // As Kill, without Damaged and with shake 0.
  void KillSilently();
  // Nothing while alive; else the death, or a fake one with a respawn to come.
  void CheckDeath();

  // "HP: 07/30".
  std::string ToString() const;

  void Start() override;

 private:
  void Respawn();

  bool muteMessageKilled_ = false;
  bool invincible_ = false;
  bool canRespawn_ = false;
};

}  // namespace wx
