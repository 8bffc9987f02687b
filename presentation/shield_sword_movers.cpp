/*
 * Moves a shield and a sword between body points, blocking positions and projectiles. While
 * following, the shield is driven by two copier components on targetTransform; FollowBodyPart
 * points both at a body part and UnlockFollowing switches them off. For a block,
 * MoveShieldByOpponentCast works out a local position, MoveShieldToWithDelay waits, and
 * MoveShieldTo loads the transition widgets and starts them. The sword needs SetOwner before it
 * can follow, and SetProjectileAsParent hands it over to a projectile whose arrival it passes on
 * as one of two events.
 */
#include "presentation/shield_sword_movers.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "framework/numbers/number_behaviour.h"
#include "media/paths/bezier_path.h"
#include "motion/movement/constant_motion.h"
#include "presentation/creature_body_parts.h"
#include "presentation/listening.h"
#include "presentation/particle_helpers.h"
#include "presentation/spell_projectile.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"
#include "transitions/transform_transitions.h"
#include "transitions/transition_manager.h"

namespace wx {

namespace {
bool Contains(const std::vector<engine::Ref<SpellSetting>>& spells, const SpellSetting* spell) {
  return spell && std::any_of(spells.begin(), spells.end(), [spell](const auto& s) { return s.get() == spell; });
}

engine::Transform* BodyPartOf(Creature* creature, const std::string& name) {
  if (!creature) return nullptr;
  CreatureBodyParts* parts = creature->BodyParts();
  return parts ? parts->GetBodyPartByName(name) : nullptr;
}

template <class T>
T* OnTransform(const engine::Ref<engine::Transform>& transform) {
  return transform ? transform->GetComponent<T>() : nullptr;
}
}  // namespace

// --- Shield --------------------------------------------------------------------------------------

ShieldMover::ShieldMover() {
  using M = ShieldMover;
  // The table takes the handlers without arguments; the two that take a float are registered
  // singly after it.
  RegisterMessages<M>(*this, {
                                 {"SetShieldFollowParent", &M::SetShieldFollowParent},
                                 {"SetShieldFollowBackCarryPoint", &M::SetShieldFollowBackCarryPoint},
                                 {"SetShieldFollowLeftSafeIdlePoint", &M::SetShieldFollowLeftSafeIdlePoint},
                                 {"UnlockFollowing", &M::UnlockFollowing},
                                 {"MoveShieldToSpawnPoint", &M::MoveShieldToSpawnPoint},
                                 {"ShieldReset", &M::ShieldReset},
                                 {"ShieldDash", &M::ShieldDash},
                                 {"ValueCopierAdjustByDistance", &M::ValueCopierAdjustByDistance},
                             });
  RegisterMessage("SetShieldPositionFollowSmooth", &M::SetShieldPositionFollowSmooth);
  RegisterMessage("SetShieldRotationFollowSmooth", &M::SetShieldRotationFollowSmooth);
}

Creature* ShieldMover::Owner() const { return GetComponentInParent<Creature>(); }
TransitionManager* ShieldMover::GetTransitionManager() const { return OnTransform<TransitionManager>(targetTransform); }
MoveTransitionWidget* ShieldMover::GetMoveTransitionWidget() const {
  return OnTransform<MoveTransitionWidget>(targetTransform);
}
RotateTransitionWidget* ShieldMover::GetRotateTransitionWidget() const {
  return OnTransform<RotateTransitionWidget>(targetTransform);
}
CopyTransformValues* ShieldMover::ValueCopier() const { return OnTransform<CopyTransformValues>(targetTransform); }
CopyRotationValue* ShieldMover::RotationValueCopier() const { return OnTransform<CopyRotationValue>(targetTransform); }

// A power of 0, or no effectPower, gives a height of 0.27; a power of 10 gives 0.37.
engine::Vector3 ShieldMover::ShieldGroundOffSet() const {
  const float power = effectPower ? effectPower->ValueAsFloat() : 0.0f;
  return {0, power * 0.01f + 0.27f, 0};
}

engine::Transform* ShieldMover::OwnerBodyPart(const std::string& name) const { return BodyPartOf(Owner(), name); }

// The point is looked up before either copier is touched, so an unknown name or a missing owner
// leaves the present following as it is. Enabling undoes an earlier UnlockFollowing.
void ShieldMover::FollowBodyPart(const std::string& name) {
  engine::Transform* point = OwnerBodyPart(name);
  if (!point) return;
  if (CopyTransformValues* copier = ValueCopier()) {
    copier->SetTarget(point);
    copier->SetEnabled(true);
  }
  if (CopyRotationValue* copier = RotationValueCopier()) {
    copier->SetTarget(point);
    copier->SetEnabled(true);
  }
}

void ShieldMover::SetShieldFollowParent() { FollowBodyPart(equipBodyPartName); }
void ShieldMover::SetShieldFollowBackCarryPoint() { FollowBodyPart(shieldBackCarryPointBodyPartName); }
void ShieldMover::SetShieldFollowLeftSafeIdlePoint() { FollowBodyPart(shieldLeftSafeIdlePointBodyPartName); }

void ShieldMover::UnlockFollowing() {
  if (CopyTransformValues* copier = ValueCopier()) copier->SetEnabled(false);
  if (CopyRotationValue* copier = RotationValueCopier()) copier->SetEnabled(false);
}

// The flag must drop here, or the next Update would overwrite this time with one from the curve.
// The rotation shares the flag, so its smooth time then stays at its last value.
void ShieldMover::SetShieldPositionFollowSmooth(float smoothTime) {
  adjustSmoothByDistance = false;
  if (CopyTransformValues* copier = ValueCopier()) copier->smoothPosition.followSmoothTime = smoothTime;
}

void ShieldMover::SetShieldRotationFollowSmooth(float smoothTime) {
  adjustSmoothByDistance = false;
  if (CopyRotationValue* copier = RotationValueCopier()) copier->smoothRotation.followSmoothTime = smoothTime;
}

// Gives both copiers one smooth time, from the distance between the owner's hand and this object,
// not targetTransform. With the default line from (0, 0) to (1, 2), a distance of 0.5 gives 1.
void ShieldMover::ValueCopierAdjustByDistance() {
  engine::Transform* hand = OwnerBodyPart(handBodyPartName);
  if (!hand) return;
  const float smoothTime =
      distanceToSmoothTime.Evaluate(engine::Vector3::Distance(hand->position(), transform()->position()));
  if (CopyTransformValues* copier = ValueCopier()) copier->smoothPosition.followSmoothTime = smoothTime;
  if (CopyRotationValue* copier = RotationValueCopier()) copier->smoothRotation.followSmoothTime = smoothTime;
}

// A list filled in beforehand wins; only an empty one is derived, from the response spells blocked
// low.
void ShieldMover::Start() {
  if (!groundSpellSettings.empty()) return;
  for (const auto& spell : shieldResponseSpells)
    if (spell && spell->blockHeightType == BlockHeightTypes::Low) groundSpellSettings.push_back(spell);
}

void ShieldMover::Update() {
  if (adjustSmoothByDistance) ValueCopierAdjustByDistance();
}

// Reacts only to spells in shieldResponseSpells. The position is fixed now, so a target that moves
// during the delay does not change where the shield goes.
void ShieldMover::MoveShieldByOpponentCast(const SpellCastInfo* castInfo) {
  if (!castInfo) return;
  SpellSetting* spell = castInfo->Spell();
  if (!Contains(shieldResponseSpells, spell) || !targetTransform) return;
  const float distance = CreatureActionCastSpellSettings::BlockDistanceOf(spellSettings.get(), spell->blockHeightType);
  engine::Transform* point = BodyPartOf(castInfo->Target.get(), spell->targetBodyPartName);
  if (!point) return;
  engine::Transform* parent = targetTransform->parent();
  const engine::Vector3 p = parent ? parent->InverseTransformPoint(point->position()) : point->position();
  const engine::Vector3 offset = Contains(groundSpellSettings, spell) ? ShieldGroundOffSet() : engine::Vector3::zero;
  // All terms are local to the shield's parent. A point at (0, 1.2, 0), a distance of 0.8 and a
  // ground spell at power 10 give (0, 1.57, 0.8).
  StartRoutine(MoveShieldToWithDelay(p + engine::Vector3(0, 0, distance) + offset));
}

engine::Routine ShieldMover::MoveShieldToWithDelay(engine::Vector3 targetPosition) {
  // The object may be destroyed during the wait, so the reference is tested before going on.
  engine::Ref<ShieldMover> self = this;
  co_await engine::WaitForSeconds(moveShieldDelay);
  if (!self) co_return;
  MoveShieldTo(targetPosition);
}

// The present local pose becomes the out state and the wanted one the in state; both must be
// loaded before the manager starts. The copiers are not disabled here, which is left to
// UnlockFollowing.
void ShieldMover::MoveShieldTo(engine::Vector3 targetPosition) {
  if (!effectPower || !targetTransform) return;
  if (MoveTransitionWidget* move = GetMoveTransitionWidget()) {
    move->SetPosOut(targetTransform->localPosition());
    move->SetPosIn(targetPosition);
  }
  if (RotateTransitionWidget* rotate = GetRotateTransitionWidget()) {
    // Taking 360 from each angle keeps the orientation but moves the number: 90 becomes -270 and 0
    // becomes -360, so the in value of 0 lies 270 or 360 degrees above it.
    rotate->SetOutEulerAngles(targetTransform->localEulerAngles() - engine::Vector3(360, 360, 360));
    rotate->SetInEulerAngles(engine::Vector3::zero);
  }
  if (TransitionManager* manager = GetTransitionManager()) {
    if (manager->IsStateIn()) manager->TransitionOut(true);
    manager->TransitionIn(false);
  }
}

void ShieldMover::MoveShieldToSpawnPoint() { MoveShieldTo(shieldSpawnPosition); }

// The out pose it returns to is the one the shield had when the last MoveShieldTo began.
void ShieldMover::ShieldReset() {
  if (TransitionManager* manager = GetTransitionManager()) manager->TransitionOut(false);
}

// Source, target and duration are set right after the instance is made, because its Start launches
// the flight, and Fly gives up with a warning if either end is null.
void ShieldMover::ShieldDash() {
  if (!maxProjectile) return;
  engine::GameObject* instance = engine::Instantiate(maxProjectile->gameObject());
  auto* projectile = instance ? instance->GetComponent<SpellProjectile>() : nullptr;
  if (!projectile) return;
  Creature* owner = Owner();
  engine::Transform* source = OwnerBodyPart(equipBodyPartName);
  projectile->SetSource(source);
  projectile->SetTarget(owner ? BodyPartOf(owner->opponent.get(), targetBodyPartName) : nullptr);
  projectile->SetDuration(maxDashDuration);
  engine::Log::Info(std::string("Source BodyPart Name") + (source ? source->gameObject()->name() : std::string("null")),
                    this);
  auto* spin = instance->GetComponentInChildren<ConstantRotation>();
  if (spin && transformToSet) {
    // Under the spinning part the transform turns with it; the zero local position then puts it on
    // that part's origin.
    transformToSet->SetParent(spin->transform(), true);
    transformToSet->SetLocalPosition(engine::Vector3::zero);
  }
}

// --- Sword ---------------------------------------------------------------------------------------

CopyTransformValues* SwordMover::ValueCopier() const { return OnTransform<CopyTransformValues>(targetTransform); }

void SwordMover::SetSwordFollowParent() {
  CopyTransformValues* copier = ValueCopier();
  if (!owner_ || !copier) return;
  copier->SetTarget(BodyPartOf(owner_.get(), equipBodyPartName));
  copier->SetEnabled(true);
}

// The copier is switched off before the change of parent, since it would go on pulling the sword
// to the body point. The sword keeps its offset from the projectile; only its local angles are
// replaced.
void SwordMover::SetProjectileAsParent(engine::Transform* projectile) {
  if (projectile) myProjectile_ = projectile->GetComponent<SpellProjectile>();
  if (CopyTransformValues* copier = ValueCopier()) copier->SetEnabled(false);
  if (targetTransform && projectile) {
    targetTransform->SetParent(projectile, true);
    targetTransform->SetLocalEulerAngles({90, 0, 0});
  }
  if (myProjectile_) {
    if (logInfo) engine::Log::Info("注册 onArrival", this);
    myProjectile_->onArrival.AddListener(this, &SwordMover::HandleProjectileArrival);
  }
}

void SwordMover::HandleProjectileArrival(bool isBlocked) {
  if (logInfo) engine::Log::InfoFormat(this, "抵达 {0}, blocked = {1}", "HandleProjectileArrival", isBlocked);
  if (isBlocked)
    onProjectileArrivalWithBlocked.Invoke();
  else
    onProjectileArrival.Invoke();
}

// The projectile may outlive this object and must not call it afterwards; if the projectile went
// first, the reference is empty and nothing is left to remove.
void SwordMover::OnDestroy() {
  if (myProjectile_) myProjectile_->onArrival.RemoveListener(this, &SwordMover::HandleProjectileArrival);
}

void SwordMover::SetOwner(Creature* owner) { owner_ = owner; }

}  // namespace wx
