#pragma once
// The durable effect of the metal "in" spell: while it lasts it stands between its owner and the
// opponent's single-hit spells. Each such cast is tested against the shield's defence; a cast
// whose damage per hit does not exceed it is blocked and does no harm.
#include <memory>

#include "engine/event.h"
#include "engine/routine.h"
#include "rules/effects/effect.h"

namespace wx {

class SpellCastInfo;
class SpellImpactShield;

class EffectShield : public Effect {
 public:
  using CastPtr = std::shared_ptr<SpellCastInfo>;

  // Raised after every block attempt, with whether it blocked.
  engine::Event<CastPtr, bool> CastBlocked;

  explicit EffectShield(int duration);

  // Fire spells are tested and can be blocked; on by default, for the whole game.
  static bool CanBlockFireDamage();
  static void SetCanBlockFireDamage(bool value);

  // The impact script of the shield's spell: the first shield impact of the spell table; none
  // without one.
  SpellImpactShield* ImpactShield() const;
  // The impact's defence at the current power; 0 without an impact.
  int Defense() const;

  // The cast comes from someone else at the shield's owner, is a single hit, and is not of fire
  // unless fire can be blocked.
  bool WillTriggerBlockAction(const SpellCastInfo* spellCastInfo) const;
  // False unless the cast triggers a block; else whether the defence reaches the cast's damage
  // per hit, which is also stored in the cast's willBeBlocked.
  bool CanBlock(SpellCastInfo* spellCastInfo, int defense) const;
  bool CanBlock(SpellCastInfo* spellCastInfo) const { return CanBlock(spellCastInfo, Defense()); }

  // Run on the owner's effects manager: waits until the cast's projectile arrives (not in
  // instant mode), then tries to block it.
  static engine::Routine TryToBlockAfterSpellCast(std::shared_ptr<EffectShield> shield, CastPtr spellCastInfo);
  // The block attempt: nothing against a defence of 0 or less; else decides and raises
  // CastBlocked. Returns whether it blocked.
  bool TryToBlock(const CastPtr& spellCastInfo);
};

}  // namespace wx
