/*
 * Small components that set up or drive the particles, sounds, constraints and transforms around
 * them. Most act once, in Awake, Start or OnEnable, so later changes to their inputs go unnoticed
 * until that step runs again. The rotation copy and the tube's ring scale work every frame, and
 * the path mover acts when a transition reports progress. Without the component or target they
 * need, they leave things as they are.
 */
#include "presentation/particle_helpers.h"

#include <algorithm>

#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/float_behaviour.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_ui_bindings.h"
#include "ui/sounds/audio_transitions.h"

namespace wx {

void ParticleAudioPlayerSync::Awake() {
  if (!sourceParticle) sourceParticle = GetComponentInParent<engine::ParticleSystem>();
  auto* sound = GetComponent<AudioTransitionManager>();
  auto* command = GetComponent<TransitionCommand>();
  if (!sourceParticle || !sound || !command) return;
  sound->autoControl = AudioTransitionManager::AutoControlTypes::AutoPlayStop;
  sound->SetDelayIn(sourceParticle->main.startDelay.constant());
  command->transitionType = TransitionCommandBase::TransitionTypes::InAndOut;
  if (!autoSetTransitionDuration) return;
  sound->SetDurationIn(0.0f);
  // The longest lifetime a particle can draw, so the fade lasts until the last one emitted has
  // died. With a duration of 3 and lifetimes up to 2, the sound holds for 3 seconds and fades for
  // 2.
  sound->SetDurationOut(sourceParticle->main.startLifetime.constantMax);
  command->SetInAndOutWaitTime(sourceParticle->main.duration);
}

void ParticleShapeMeshSetter::Awake() {
  auto* system = GetComponent<engine::ParticleSystem>();
  if (!system) return;
  system->shape.shapeType = engine::ParticleSystemShapeType::Mesh;
  if (auto* filter = GetComponent<engine::MeshFilter>()) system->shape.mesh = filter->mesh;
}

void ParticleStartDelayByHeight::Awake() {
  // Read once from the world height, so moving the object later keeps the delay. With the default
  // curve, a system at height 2 starts 0.5 seconds late and one at height 0 at once.
  if (auto* system = GetComponent<engine::ParticleSystem>())
    system->main.startDelay.SetConstant(DelayByHeight.Evaluate(transform()->position().y));
}

Creature* ConstraintOnBodyPart::Owner() const { return owner ? owner.get() : GetComponentInParent<Creature>(); }

engine::PositionConstraint* ConstraintOnBodyPart::Constraint() const {
  return GetComponent<engine::PositionConstraint>();
}

void ConstraintOnBodyPart::Start() {
  // The owner is read only here, so SetOwner has to come before Start to have an effect on the
  // constraint.
  Creature* creature = Owner();
  engine::PositionConstraint* constraint = Constraint();
  if (!creature || !constraint) return;
  CreatureBodyParts* parts = creature->BodyParts();
  engine::Transform* point = parts ? parts->GetBodyPartByName(bodypartName) : nullptr;
  constraint->SetFirstSource({point, 1});
  constraint->constraintActive = true;
}

void CopyRotationValue::OnEnable() {
  // Smoothing starts from the object's own rotation, in the same space that LateUpdate writes.
  smoothRotation.SetValue(copyLocalValues ? transform()->localEulerAngles() : transform()->eulerAngles());
}

void CopyRotationValue::LateUpdate() {
  if (!target) return;
  smoothRotation.FollowToTargetValue(copyLocalValues ? target->localRotation() : target->rotation());
  const engine::Vector3 copied = smoothRotation.Value();
  const engine::Vector3 own = copyLocalValues ? transform()->localEulerAngles() : transform()->eulerAngles();
  // Axes that are not copied are written back with their own current angle; with only copyY set, x
  // and z stay.
  const engine::Vector3 angles{copyX ? copied.x : own.x, copyY ? copied.y : own.y, copyZ ? copied.z : own.z};
  if (copyLocalValues)
    transform()->SetLocalEulerAngles(angles);
  else
    transform()->SetEulerAngles(angles);
}

void AutoCreatureSetter::OnEnable() {
  auto* sync = GetComponentInParent<CreatureInfoSync>();
  if (!sync) return;
  if (engine::Ref<Creature> creature = sync->Actor()) onCreatureSyncFound.Invoke(creature);
}

void BezierMoveTransitionWidget::SetBezierPath(BezierPath* path) { bezierPath = path; }

void BezierMoveTransitionWidget::UpdateTransitionProgress(float progress) {
  if (!bezierPath) {
    engine::Log::Warning("No bezierPath assign to this widget, transition can not work!", this);
    return;
  }
  // Progress outside 0 to 1 stops at the path's chosen ends. With out 0.2 and in 0.8, a progress
  // of 0.5 gives 0.2 + 0.5 * 0.6 = 0.5 on the path.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // Set directly, rigid body or not: the physics layer moves bodies by their positions.
  transform()->SetPosition(
      bezierPath->GetPositionOnPath(bezierProgressOut + p * (bezierProgressIn - bezierProgressOut)));
}

engine::AnimationCurve* BezierPathTubeRingScaleSetter::ScaleCurve() const {
  return pathTubeRenderer ? &pathTubeRenderer->ringScaleByPathProgress : nullptr;
}

void BezierPathTubeRingScaleSetter::Update() {
  engine::AnimationCurve* curve = ScaleCurve();
  if (!timer || !curve) return;
  timer->SetValue(timer->Value() + engine::Time().deltaTime());
  const float range = timer->MaxValue() - timer->MinValue();
  // An empty range counts as its start, which avoids a division by zero. A timer running from 1 to
  // 3 and standing at 2 gives 0.5.
  const float t = range == 0 ? 0 : std::clamp((timer->Value() - timer->MinValue()) / range, 0.0f, 1.0f);
  curve->MoveKey(scaleCurvePointIndex, {0, ScaleByTime.Evaluate(t)});
}

}  // namespace wx
