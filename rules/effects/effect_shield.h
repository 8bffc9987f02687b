#pragma once
// The durable effect of the metal "in" spell: while it lasts it stands between its owner and the
// opponent's single-hit spells. Each such cast is tested against the shield's defence; a cast
// whose damage per hit does not exceed it is blocked and does no harm. Every block attempt costs
// the shield power; fire melts it instead, and a shield and a blazing speed on one creature cancel
// each other. At the top it is thrown at the opponent as a metal attack of its defence.
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/routine.h"
#include "rules/effects/effect.h"

namespace wx {

class EffectDamage;
class SpellCastInfo;
class SpellImpactShield;

class EffectShield : public Effect {
 public:
  using CastPtr = std::shared_ptr<SpellCastInfo>;

  // One cast's meeting with the shield: decided when the cast sets off, carried out when it
  // arrives. Each cast of a spell has its own.
  struct BlockDecision {
    std::shared_ptr<EffectShield> shield;
    // The cast of the spell it is for, from 0.
    int castIndex = 0;
    bool willBeBlocked = false;
    // Whether the attempt blocked, once made.
    std::optional<bool> blocked;

    // The cast is kept off its target: as the attempt went, or, before it, as decided while the
    // shield is still on its creature. A shield that has gone before its attempt does nothing.
    bool KeepsOff() const;
  };

  // Raised after every block attempt, with whether it blocked.
  engine::Event<CastPtr, bool> CastBlocked;

  explicit EffectShield(int duration);

  // Class switches, all on by default, for the whole game. Fire spells are tested and can be
  // blocked. A new shield melts against its owner's blazing speed. A melting shield also puts
  // out the blazing speed that melts it.
  static bool CanBlockFireDamage();
  static void SetCanBlockFireDamage(bool value);
  static bool MeltIfHasBlazingSpeed();
  static void SetMeltIfHasBlazingSpeed(bool value);
  static bool ReduceBlazingSpeedPowerOnMelt();
  static void SetReduceBlazingSpeedPowerOnMelt(bool value);

  // The effect's impact script when it is a shield impact; none otherwise.
  SpellImpactShield* ImpactShield() const;
  // The impact's defence at the current power; 0 without a shield impact.
  int Defense() const;

  // The cast comes from someone else at the shield's owner, is a single hit, and is not of fire
  // unless fire can be blocked.
  bool WillTriggerBlockAction(const SpellCastInfo* spellCastInfo) const;
  // False unless the cast triggers a block; else whether the defence reaches the cast's damage
  // per hit, which is also stored in the cast's willBeBlocked.
  bool CanBlock(SpellCastInfo* spellCastInfo, int defense) const;
  bool CanBlock(SpellCastInfo* spellCastInfo) const { return CanBlock(spellCastInfo, Defense()); }
  // A hit in place of a cast: blocked when the defence reaches it (fire only while fire can be
  // blocked).
  bool CanBlock(const EffectDamage* damage, int defense) const;

  // Run on the owner's effects manager: waits until the cast's projectile arrives (not in
  // instant mode), then carries out the decision made for that cast, when the shield is still on
  // its creature.
  static engine::Routine TryToBlockAfterSpellCast(std::shared_ptr<EffectShield> shield, CastPtr spellCastInfo,
                                                  std::shared_ptr<BlockDecision> decision);
  // The block attempt: nothing against a defence of 0 or less; else decides against the cast (or
  // the hit), shows the result, pays for it and raises CastBlocked. Returns whether it blocked.
  bool TryToBlock(const CastPtr& spellCastInfo, const std::shared_ptr<EffectDamage>& damage = nullptr);
  // The cost of an attempt: 1 power, or melting by fire.
  void LosePowerOnShieldWorking(const std::shared_ptr<EffectDamage>& damage, const CastPtr& spellCastInfo);
  // Fire melts the shield by the cast's power, else by the effect's power, else by 1; a blazing
  // speed that melts it loses the shield's power.
  void MeltBy(const std::shared_ptr<Effect>& reasonEffect, const CastPtr& reasonSpellInfo);
  // The thrown shield's attack at the opponent, with bonus power `power` - 3.
  CastPtr CreatePowerMaxShieldAttackSpellCastInfo(int power) const;

  // The preview of the shield against a cast, with the casts it blocks; empty without defence.
  std::string GetDescriptionBlockResult(SpellCastInfo* spellCastInfo, int& blockedCastCount) const;
  // The preview of melting by a fire cast.
  std::string GetDescriptionMeltByFire(const SpellCastInfo& spellCastInfo) const;
  // The same from the numbers; the shield's power falls by the loss.
  static std::string GetDescriptionMeltByFire(bool shieldOwnedByOpponent, int& shieldPower, int firePower);

  // A shield that enters its target's list meets the blazing speed there 1.7 seconds later.
  void OnEffectApplied(Creature* source, Creature* target,
                       const std::shared_ptr<EffectChangeReason>& changeReason) override;
  // Thrown at the opponent for its defence in metal damage, unless the opponent's shield blocks it.
  void OnPowerMax() override;
  // The throw, with what it would do to the opponent, and the opponent's loss of its defence.
  EffectGainPowerDescription GetDescriptionPowerMaxEffect(int maxedPower) const override;
  // Impact: the defence.
  std::string DescriptionHashtagToText(EffectDescriptionHashtag hashtag) const override;

 private:
  // Steps after the decision: the note, the cost and the event.
  bool Attempt(const CastPtr& spellCastInfo, const std::shared_ptr<EffectDamage>& damage, bool blocked);
  static engine::Routine MeetBlazingSpeed(std::shared_ptr<EffectShield> shield,
                                          engine::Ref<CreatureEffectsManager> effects);
};

}  // namespace wx
