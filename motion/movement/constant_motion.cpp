/*
 * Moves objects at a steady rate, copies one transform onto another, and passes outside calls on
 * to a constraint. ConstantVelocity and CopyTransformValues leave movement to FixedUpdate when a
 * Rigidbody is present and otherwise write the transform once per frame. ConstantAcceleration acts
 * only through a body, ConstantRotation only on the transform. CopyTransformValues and
 * ConstraintPropertyExposure also register handlers by message name, and both use
 * TransformOfObject to accept a component or a game object.
 */
#include "motion/movement/constant_motion.h"

#include "engine/constraint.h"
#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"

namespace wx {

namespace {

bool IsZero(engine::Vector3 v) { return v.sqrMagnitude() < 1e-10f; }

}  // namespace

// Gives null for a dead object and for one that is neither component nor game object.
engine::Transform* TransformOfObject(engine::Object* object) {
  if (!engine::IsAlive(object)) return nullptr;
  if (auto* component = dynamic_cast<engine::Component*>(object)) return component->transform();
  if (auto* sceneObject = dynamic_cast<engine::GameObject*>(object)) return sceneObject->transform();
  return nullptr;
}

// Folds the relative push into the world one at the present orientation, then clears it so that it
// is not applied twice. From then on it no longer turns with the object.
void ConstantAcceleration::RelativeToWorldAcceleration() {
  acceleration = acceleration + transform()->TransformVector(relativeAcceleration);
  relativeAcceleration = engine::Vector3::zero;
}

void ConstantAcceleration::RelativeToWorldTorque() {
  torque = torque + transform()->TransformVector(relativeTorque);
  relativeTorque = engine::Vector3::zero;
}

void ConstantAcceleration::FixedUpdate() {
  const bool any = !IsZero(acceleration) || !IsZero(relativeAcceleration) || !IsZero(torque) || !IsZero(relativeTorque);
  if (!any) return;
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  // The body's turn is read on each step, so the relative values follow it as it rotates.
  // Acceleration mode leaves mass out, so heavy and light bodies gain speed alike.
  const engine::Quaternion turn = body->transform()->rotation();
  constexpr auto kMode = engine::ForceMode::Acceleration;
  if (!IsZero(acceleration)) body->AddForce(acceleration, kMode);
  if (!IsZero(relativeAcceleration)) body->AddForce(turn * relativeAcceleration, kMode);
  if (!IsZero(torque)) body->AddTorque(torque, kMode);
  if (!IsZero(relativeTorque)) body->AddTorque(turn * relativeTorque, kMode);
}

// Restarts the real-time clock, or with ignoreTimeScale the time spent disabled would come out as
// one large turn.
void ConstantRotation::OnEnable() { lastUpdateRealTime = static_cast<float>(world().time().realtimeSinceStartup()); }

void ConstantRotation::Start() {
  if (!engine::Editing::IsPlaying(world())) return;
  lastUpdateRealTime = static_cast<float>(world().time().realtimeSinceStartup());
  engine::Random& random = world().random();
  if (isRandomRotateDirection && random.value() >= 0.5f) rotationSpeed = -rotationSpeed;
  // Multiplying on the right turns about the object's own axis, on top of the rotation it was
  // placed with.
  if (randomInitialRotation)
    transform()->SetLocalRotation(transform()->localRotation() *
                                  engine::Quaternion::AngleAxis(static_cast<float>(random.Range(0, 360)), axis));
}

void ConstantRotation::Update() {
  if (!engine::Editing::IsPlaying(world())) return;
  float dt = world().time().deltaTime();
  // Real time keeps the turn going when scaled time is slowed or stopped. At a speed of 90, a dt
  // of 0.02 turns 1.8 degrees.
  if (ignoreTimeScale) {
    const float now = static_cast<float>(world().time().realtimeSinceStartup());
    dt = now - lastUpdateRealTime;
    lastUpdateRealTime = now;
  }
  transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::AngleAxis(dt * rotationSpeed, axis));
}

// A local velocity is read in the frame of this component's transform, not that of Target();
// inverse flips the result last.
engine::Vector3 ConstantVelocity::FinalWorldVelocity() const {
  const engine::Vector3 world = isLocal ? transform()->TransformVector(velocity) : velocity;
  return inverse ? -world : world;
}

// Looked up afresh on each call. FixedUpdate acts only when it finds a body and Update only when
// it does not, so the target is not moved by both.
engine::Rigidbody* ConstantVelocity::TargetBody() const {
  return Target()->gameObject()->GetComponent<engine::Rigidbody>();
}

void ConstantVelocity::FixedUpdate() {
  if (engine::Rigidbody* body = TargetBody())
    body->MovePosition(body->position() + FinalWorldVelocity() * world().time().fixedDeltaTime());
}

void ConstantVelocity::Update() {
  if (TargetBody()) return;
  engine::Transform* moved = Target();
  moved->SetPosition(moved->position() + FinalWorldVelocity() * world().time().deltaTime());
}

CopyTransformValues::CopyTransformValues() {
  RegisterMessage("CopyInstantly", &CopyTransformValues::CopyInstantly);
  // The any_cast needs the exact type: an argument holding anything but a Ref to Object, a Ref to
  // Transform included, clears the target.
  RegisterMessage("SetTarget", [](Object& self, const std::any& arg) {
    auto& me = static_cast<CopyTransformValues&>(self);
    if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&arg))
      me.SetTargetObject(object->get());
    else
      me.SetTargetObject(nullptr);
  });
}

engine::Object* CopyTransformValues::TargetObject() const { return target.get(); }

void CopyTransformValues::SetTargetObject(engine::Object* object) { target = TransformOfObject(object); }

// Starts the smoothing from the present pose, so following does not begin at an old value. The
// body is looked up here alone; one added later is noticed at the next enable.
void CopyTransformValues::OnEnable() {
  myRigidbody = GetComponent<engine::Rigidbody>();
  engine::Transform* own = transform();
  smoothPosition.SetValue(copyLocalValues ? own->localPosition() : own->position());
  smoothRotation.SetValue(copyLocalValues ? own->localEulerAngles() : own->eulerAngles());
  smoothScale.SetValue(own->localScale());
}

void CopyTransformValues::LateUpdate() {
  if (!target) return;
  engine::Transform* own = transform();
  const float dt = world().time().deltaTime();
  if (!myRigidbody) {
    if (copyPosition) {
      smoothPosition.FollowToTargetValue(copyLocalValues ? target->localPosition() : target->position(), dt);
      if (copyLocalValues)
        own->SetLocalPosition(smoothPosition.Value());
      else
        own->SetPosition(smoothPosition.Value());
    }
    if (copyRotation) {
      smoothRotation.FollowToTargetValue(copyLocalValues ? target->localRotation() : target->rotation(), dt);
      if (copyLocalValues)
        own->SetLocalRotation(smoothRotation.ValueAsQuaternion());
      else
        own->SetRotation(smoothRotation.ValueAsQuaternion());
    }
  }
  // FixedUpdate does not handle scale, so it is copied here with or without a body, and from the
  // local scale whatever copyLocalValues says.
  if (copyScale) {
    smoothScale.FollowToTargetValue(target->localScale(), dt);
    own->SetLocalScale(smoothScale.Value());
  }
}

void CopyTransformValues::FixedUpdate() {
  if (!target || !myRigidbody) return;
  engine::Transform* parent = transform()->parent();
  const bool local = copyLocalValues && parent;
  const float dt = world().time().fixedDeltaTime();
  if (copyPosition) {
    // MovePosition takes a world position, so the target's local position is read as one under
    // this object's own parent: with an unturned, unscaled parent at x = 10, local x = 1 becomes
    // 11.
    smoothPosition.FollowToTargetValue(local ? parent->TransformPoint(target->localPosition()) : target->position(),
                                       dt);
    myRigidbody->MovePosition(smoothPosition.Value());
  }
  if (copyRotation) {
    smoothRotation.FollowToTargetValue(local ? parent->rotation() * target->localRotation() : target->rotation(), dt);
    myRigidbody->MoveRotation(smoothRotation.ValueAsQuaternion());
  }
}

void CopyTransformValues::CopyInstantly() {
  if (!target) return;
  engine::Transform* own = transform();
  if (copyPosition) {
    const engine::Vector3 p = copyLocalValues ? target->localPosition() : target->position();
    if (copyLocalValues)
      own->SetLocalPosition(p);
    else
      own->SetPosition(p);
    // The smoother takes the same value, or the next follow step would carry on from its old one
    // and undo the jump.
    smoothPosition.SetValue(p);
  }
  if (copyRotation) {
    const engine::Quaternion q = copyLocalValues ? target->localRotation() : target->rotation();
    if (copyLocalValues)
      own->SetLocalRotation(q);
    else
      own->SetRotation(q);
    smoothRotation.SetValueAsQuaternion(q);
  }
  if (copyScale) {
    own->SetLocalScale(target->localScale());
    smoothScale.SetValue(target->localScale());
  }
}

ConstraintPropertyExposure::ConstraintPropertyExposure() {
  RegisterMessage("SetWeight", &ConstraintPropertyExposure::SetWeight);
  RegisterMessage("SetSource0Weight", &ConstraintPropertyExposure::SetSource0Weight);
  RegisterMessage("SetSource1Weight", &ConstraintPropertyExposure::SetSource1Weight);
  RegisterMessage("SetSource2Weight", &ConstraintPropertyExposure::SetSource2Weight);
  // An any holds one type, so at most one of the two calls runs; an argument of another type is
  // ignored.
  RegisterMessage("MaxSourceWeightAndClearOthers", [](Object& self, const std::any& arg) {
    auto& me = static_cast<ConstraintPropertyExposure&>(self);
    if (const auto* i = std::any_cast<int>(&arg)) me.MaxSourceWeightAndClearOthers(*i);
    if (const auto* f = std::any_cast<float>(&arg)) me.MaxSourceWeightAndClearOthers(*f);
  });
}

void ConstraintPropertyExposure::SetWeight(float weight) {
  if (constraintBehaviour) constraintBehaviour->weight = weight;
}

void ConstraintPropertyExposure::SetSourceWeight(int sourceIndex, float weight) {
  if (!constraintBehaviour || sourceIndex < 0 || sourceIndex >= constraintBehaviour->sourceCount()) return;
  // The source is a local copy, so the new weight takes effect only through SetSource.
  engine::ConstraintSource source = constraintBehaviour->GetSource(sourceIndex);
  source.weight = weight;
  constraintBehaviour->SetSource(sourceIndex, source);
}

void ConstraintPropertyExposure::MaxSourceWeightAndClearOthers(int sourceIndex) {
  // The index is checked before the loop, as a bad one would otherwise set every weight to 0. With
  // three sources, index 1 gives 0, 1, 0.
  if (!constraintBehaviour || sourceIndex < 0 || sourceIndex >= constraintBehaviour->sourceCount()) return;
  for (int i = 0; i < constraintBehaviour->sourceCount(); ++i) SetSourceWeight(i, i == sourceIndex ? 1.f : 0.f);
}

void ConstraintPropertyExposure::MaxSourceWeight(float sourceIndex) {
  // The conversion picks the int overload; passing the float on would call this function again.
  MaxSourceWeight(engine::Mathf::ToIntSaturating(sourceIndex));
}

void ConstraintPropertyExposure::ClearSourceWeight(float sourceIndex) {
  ClearSourceWeight(engine::Mathf::ToIntSaturating(sourceIndex));
}

void ConstraintPropertyExposure::MaxSourceWeightAndClearOthers(float sourceIndex) {
  // A huge float saturates instead of overflowing, and the range check in the int overload then
  // ignores it.
  MaxSourceWeightAndClearOthers(engine::Mathf::ToIntSaturating(sourceIndex));
}

void ConstraintPropertyExposure::SetSourceTransform(int sourceIndex, engine::Transform* sourceTransform) {
  if (!constraintBehaviour || sourceIndex < 0 || sourceIndex >= constraintBehaviour->sourceCount()) return;
  engine::ConstraintSource source = constraintBehaviour->GetSource(sourceIndex);
  source.sourceTransform = sourceTransform;
  constraintBehaviour->SetSource(sourceIndex, source);
}

// An object without a transform yields null, which is stored as the source's transform rather than
// skipped.
void ConstraintPropertyExposure::SetSourceTransform(int sourceIndex, engine::Object* source) {
  SetSourceTransform(sourceIndex, TransformOfObject(source));
}

void ConstraintPropertyExposure::SetPositionOffset(engine::Vector3 value) {
  // Any other kind of constraint, or none, fails the cast and nothing changes.
  if (auto* position = dynamic_cast<engine::PositionConstraint*>(constraintBehaviour.get()))
    position->translationOffset = value;
}

void ConstraintPropertyExposure::SetPositionOffsetX(float value) {
  if (auto* position = dynamic_cast<engine::PositionConstraint*>(constraintBehaviour.get()))
    position->translationOffset.x = value;
}

void ConstraintPropertyExposure::SetPositionOffsetY(float value) {
  if (auto* position = dynamic_cast<engine::PositionConstraint*>(constraintBehaviour.get()))
    position->translationOffset.y = value;
}

void ConstraintPropertyExposure::SetPositionOffsetZ(float value) {
  if (auto* position = dynamic_cast<engine::PositionConstraint*>(constraintBehaviour.get()))
    position->translationOffset.z = value;
}

}  // namespace wx
