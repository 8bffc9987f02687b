#pragma once
// A scripted movement as a function of time alone: where an object is at any moment. Objects whose
// movements start together move in step. The one kind is the target loop: back and forth between
// two waypoints, waiting at each end, speeding up, cruising and braking on the way.
#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace wx {

class ObjectMovement : public engine::Behaviour {
 public:
  struct MovementData {
    bool isMoving = false;
    engine::Vector3 position;  // in the world
    // The movement has ended and the moved object is to be destroyed.
    bool isCompleted = false;
  };
  virtual MovementData GetMovementDataAtTime(float time) = 0;
};

class ObjectMovementTargetLoop : public ObjectMovement {
 public:
  struct Waypoint {
    engine::Ref<engine::Transform> transform;
    float stopTime = 1;  // the wait at this end, in seconds
    // Between the two transforms' world positions (0 without both).
    float DistanceTo(const Waypoint& other) const;
  };

  // Sets the time of a leg: its distance over this speed.
  float speed = 2;
  // Of speeding up and of braking, in units per second squared.
  float acceleration = 4;
  Waypoint origin;
  Waypoint target;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float Distance() const { return origin.DistanceTo(target); }
  float MoveTime() const { return Distance() / speed; }
  // From the origin towards the target; zero when they are 1e-5 apart or less.
  engine::Vector3 Direction() const;

  // The distance covered u seconds into a leg of distance D and time T.
  static float LegDistance(float u, float distance, float legTime, float acceleration);

  MovementData GetMovementDataAtTime(float time) override;
};

}  // namespace wx
