/*
 * Each tick samples the movement at the clock's time, places the object, then updates the stopped
 * state. Start looks up the rigid body and sets the clock to forwardTime; from then on Update
 * advances the clock while there is no body, and FixedUpdate while there is one, so time is not
 * counted twice. All three end in ApplyAt.
 */
#include "motion/movement/object_movement_applier.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/physics/rigidbody_mover.h"

namespace wx {

void ObjectMovementApplier::RandomizeForwardTime(float maxForwardTime) {
  forwardTime = engine::World::Current().random().Range(0.f, 1.f) * maxForwardTime;
}

void ObjectMovementApplier::Destruct() { engine::Destroy(gameObject()); }

void ObjectMovementApplier::SetIsStopped(bool stopped) {
  if (isStopped_ == stopped) return;
  isStopped_ = stopped;
  if (stopped)
    onMoveStop.Invoke();
  else
    onMoveStart.Invoke();
}

void ObjectMovementApplier::MoveTargetTo(engine::Vector3 position) {
  if (!rigidbody_) {
    transform()->SetPosition(position);
    return;
  }
  engine::GameObject* bodyObject = rigidbody_->gameObject();
  auto* mover = bodyObject->GetComponent<RigidbodyMover>();
  if (!mover) mover = bodyObject->AddComponent<RigidbodyMover>();
  mover->MovePosition(position);
}

void ObjectMovementApplier::Start() {
  rigidbody_ = GetComponent<engine::Rigidbody>();
  currentTime_ = forwardTime;
  ApplyAt(currentTime_);
}

void ObjectMovementApplier::Update() {
  if (rigidbody_) return;
  currentTime_ += engine::Time().deltaTime();
  ApplyAt(currentTime_);
}

void ObjectMovementApplier::FixedUpdate() {
  if (!rigidbody_) return;
  currentTime_ += engine::Time().fixedDeltaTime();
  ApplyAt(currentTime_);
}

void ObjectMovementApplier::ApplyAt(float time) {
  ObjectMovement* movement = Movement();
  if (!movement) return;
  const ObjectMovement::MovementData data = movement->GetMovementDataAtTime(time);
  // Leaves before the steps below, so a finished movement neither places the object nor raises
  // onMoveStop.
  if (data.isCompleted) {
    engine::Destroy(gameObject());
    return;
  }
  MoveTargetTo(data.position);
  // isStopped_ begins true, so an opening wait raises no event and the first moving sample raises
  // onMoveStart.
  SetIsStopped(!data.isMoving);
}

}  // namespace wx
