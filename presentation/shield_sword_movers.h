#pragma once
// The metal spells' shield and sword: the shield mover hangs the shield on its owner's body
// points, moves it before its owner to block the opponent's spells and throws it spinning at the
// opponent at the shield's full power; the sword mover hangs the sword on its owner's sword point
// and rides it on the sword's projectile, saying whether it arrived blocked. The scenes bind
// their operations to the creature's, the spell's and the effect's events.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"

namespace wx {

class CopyRotationValue;
class CopyTransformValues;
class Creature;
class CreatureActionCastSpellSettings;
class MoveTransitionWidget;
class NumberBehaviour;
class RotateTransitionWidget;
class SpellCastInfo;
class SpellProjectile;
class SpellSetting;
class TransitionManager;

// Its operations are bound by name from the scenes (messages named as the methods).
class ShieldMover : public engine::Behaviour {
 public:
  ShieldMover();

  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<CreatureActionCastSpellSettings> spellSettings;
  std::string equipBodyPartName = "shieldEquipPoint";
  std::string handBodyPartName = "handLeft";
  std::string shieldBackCarryPointBodyPartName = "shieldBackCarryPoint";
  std::string shieldLeftSafeIdlePointBodyPartName = "shieldLeftSafeIdlePoint";
  engine::Ref<NumberBehaviour> effectPower;
  std::vector<engine::Ref<SpellSetting>> shieldResponseSpells;
  std::vector<engine::Ref<SpellSetting>> groundSpellSettings;
  engine::Vector3 shieldSpawnPosition{0, 1, 0.8f};
  bool adjustSmoothByDistance = true;
  engine::AnimationCurve distanceToSmoothTime = engine::AnimationCurve::Linear(0, 0, 1, 2);
  float moveShieldDelay = 0;
  engine::Ref<SpellProjectile> maxProjectile;
  engine::Ref<engine::Transform> transformToSet;
  std::string targetBodyPartName = "chest";
  float maxDashDuration = 1;

  void SetShieldFollowParent();
  void SetShieldFollowBackCarryPoint();
  void SetShieldFollowLeftSafeIdlePoint();
  void UnlockFollowing();
  void SetShieldPositionFollowSmooth(float smoothTime);
  void SetShieldRotationFollowSmooth(float smoothTime);
  void MoveShieldByOpponentCast(const SpellCastInfo* castInfo);
  // `targetPosition` is local to the shield's parent.
  void MoveShieldTo(engine::Vector3 targetPosition);
  void MoveShieldToSpawnPoint();
  void ShieldReset();
  void ShieldDash();
  void ValueCopierAdjustByDistance();
  engine::Routine MoveShieldToWithDelay(engine::Vector3 targetPosition);

  Creature* Owner() const;
  TransitionManager* GetTransitionManager() const;
  MoveTransitionWidget* GetMoveTransitionWidget() const;
  RotateTransitionWidget* GetRotateTransitionWidget() const;
  CopyTransformValues* ValueCopier() const;
  CopyRotationValue* RotationValueCopier() const;
  // (0, power x 0.01 + 0.27, 0).
  engine::Vector3 ShieldGroundOffSet() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Transform* OwnerBodyPart(const std::string& name) const;
  void FollowBodyPart(const std::string& name);
};

class SwordMover : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetTransform;
  engine::SceneEvent<void> onProjectileArrival;
  engine::SceneEvent<void> onProjectileArrivalWithBlocked;
  std::string equipBodyPartName = "swordProjectilePoint";
  bool logInfo = false;

  Creature* Owner() const { return owner_.get(); }
  void SetOwner(Creature* owner);
  CopyTransformValues* ValueCopier() const;
  // The projectile destroys itself on arrival: held weakly.
  SpellProjectile* MyProjectile() const { return myProjectile_.get(); }

  void SetSwordFollowParent();
  void SetProjectileAsParent(engine::Transform* projectile);
  void HandleProjectileArrival(bool isBlocked);

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<Creature> owner_;
  engine::Ref<SpellProjectile> myProjectile_;
};

}  // namespace wx
