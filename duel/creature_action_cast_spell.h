#pragma once
// The queued action that plays one spell cast from the caster (the action's Source) to its
// Target: the conjure step, then one cast per cast count, then the end delay and the wait for
// the target's working effects, raising the phase events on the caster's queue. In instant
// mode the same steps run without any wait.
#include <memory>
#include <string>

#include "duel/creature_action.h"
#include "engine/routine.h"

namespace wx {

class SpellCastInfo;

class CreatureActionCastSpell : public CreatureAction {
 public:
  // Set by the creature between creating and queuing the action.
  std::shared_ptr<SpellCastInfo> spellInfo;
  // The target's invincibility, read when the action starts.
  bool isTargetInvincible = false;

  // "Action {caster} cast spell [{cast}] to {target}".
  std::string ToString() const override;

 protected:
  engine::Routine DoTheAction() override;

 private:
  // A timed wait that instant mode skips.
  engine::Routine Wait(float seconds);
};

}  // namespace wx
