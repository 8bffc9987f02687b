#pragma once
// The queued action that plays one spell cast from the caster (the action's Source) to its
// Target: the conjure step, then for each cast count a shield check, a projectile and an impact,
// then the end delay and the wait for the target's working effects, raising the phase events on
// the caster's queue. The impact script is applied at the moment of each impact, so damage,
// healing and effects land in step with what is shown. In instant mode the same steps run
// without any wait, spawn or sound.
#include <memory>
#include <string>

#include "duel/creature_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "rules/effects/effect_shield.h"

namespace wx {

class SpellCastInfo;

class CreatureActionCastSpell : public CreatureAction {
 public:
  // The name of the point a blocked cast flies to instead of its target.
  static constexpr const char* kHitMissTargetName = "hit miss target";
  // How long that point stays.
  static constexpr float kHitMissTargetLifetime = 10;

  // Set by the creature between creating and queuing the action.
  std::shared_ptr<SpellCastInfo> spellInfo;
  // The target's invincibility, read when the action starts: an invincible target takes no impact
  // during the whole cast.
  bool isTargetInvincible = false;

  // "Action {caster} cast spell [{cast}] to {target}".
  std::string ToString() const override;

  // The shield check of the current cast. It asks the target's shield, when the cast comes from
  // someone else, whether it blocks the cast, and starts the shield's block attempt, which carries
  // out that decision, on the shield owner's effects manager when the shield reacts to it. None
  // without a shield to ask.
  std::shared_ptr<EffectShield::BlockDecision> CalculateBlock();
  // A copy of the template at that world pose, whose IAgent<SpellCastInfo> components (inactive
  // ones included) get the cast; none without a template.
  engine::Transform* InstantiateWithSpellCastInfo(engine::Object* spawnTemplate, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation);
  // Waits, then spawns the spell's cast effect at the caster; the cast does not wait for it.
  engine::Routine DelayThenSpawnCastVFX(float delayTime);

 protected:
  engine::Routine DoTheAction() override;

 private:
  // A timed wait that instant mode skips.
  engine::Routine Wait(float seconds);
  // The creature's body part of that name; the creature itself without body parts.
  static engine::Transform* BodyPart(Creature* creature, const std::string& name);
  // The point a cast that cannot hit flies to, in front of the target's hit point.
  engine::Transform* MakeHitMissTarget(Creature* target, engine::Transform* hitPoint);
  void SpawnImpact(Creature* caster, Creature* target, engine::Transform* hitWaypoint);
};

}  // namespace wx
