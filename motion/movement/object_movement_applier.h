#pragma once
// Plays the movement on its object: advances a clock and puts the object (or its rigid body,
// through the rigid-body mover, on physics steps) where the movement says for that time, and
// tells when the object starts and stops moving.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_event.h"
#include "motion/movement/object_movement.h"

namespace wx {

class ObjectMovementApplier : public engine::Behaviour {
 public:
  // The movement time the applier starts at.
  float forwardTime = 0;
  engine::SceneEvent<void> onMoveStop;
  engine::SceneEvent<void> onMoveStart;

  float ForwardTime() const { return forwardTime; }
  void SetForwardTime(float value) { forwardTime = value; }
  // A uniform share of maxForwardTime; it matters only before the applier starts.
  void RandomizeForwardTime(float maxForwardTime);
  void Destruct();
  bool IsStopped() const { return isStopped_; }
  // A change tells: onMoveStop for true, onMoveStart for false.
  void SetIsStopped(bool stopped);
  // The movement on this object.
  ObjectMovement* Movement() const { return GetComponent<ObjectMovement>(); }
  // Without a rigid body, the object's world position; with one, through the rigid-body mover on
  // its object (added when missing).
  void MoveTargetTo(engine::Vector3 position);
  float CurrentTime() const { return currentTime_; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ApplyAt(float time);

  bool isStopped_ = true;
  float currentTime_ = 0;
  engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace wx
