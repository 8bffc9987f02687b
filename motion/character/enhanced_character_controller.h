#pragma once
// The character: drives the engine's character controller on its object with a gravity and
// accelerations integrated into a speed, motion gathered from several sources and applied once a
// frame, a ground model (what it stands on, where, how steep, found also just below the feet, and
// an escape sideways off ground too steep to stand on), ground messages to what it stands on, a
// facing and a teleport. Motor modules on the same object take part in each step through its
// events; the controller knows none of them.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"

namespace wx {

class EnhancedCharacterController : public engine::Behaviour, public engine::ControllerHitListener {
 public:
  using GroundEvent = engine::Event<EnhancedCharacterController*, engine::Collider*>;
  using GenericEvent = engine::Event<EnhancedCharacterController*>;
  using MoveEvent = engine::Event<EnhancedCharacterController*, engine::Vector3>;

  static constexpr std::string_view MessageGroundEnter = "OnGroundEnter";
  static constexpr std::string_view MessageGroundExit = "OnGroundExit";

  float gravity = -20;
  bool doNearGroundDetection = false;
  int nearGroundLayerMask = engine::kAllLayers;
  float nearGroundDistance = 0.1f;
  float standMaxSlopeAngle = 76;
  bool alwaysMoveDown = false;

  GenericEvent BeforeUpdate;
  MoveEvent BeforeApplyMove;
  MoveEvent AfterApplyMove;
  GroundEvent GroundEntered;
  GroundEvent GroundExited;
  GroundEvent Grounded;
  GroundEvent Floated;
  GenericEvent Teleported;

  EnhancedCharacterController() = default;
  EnhancedCharacterController(const EnhancedCharacterController&) = default;

  // The engine's controller of this object.
  engine::CharacterController* Controller() const;

  // The capsule in the world (with the skin).
  float SkinWidth() const;
  float Radius() const;
  float Height() const;
  engine::Vector3 Center() const;
  engine::Vector3 UpCenter() const;
  engine::Vector3 BelowCenter() const;
  engine::Vector3 UpSphereCenter() const;
  engine::Vector3 BelowSphereCenter() const;

  void Move(engine::Vector3 motion) { totalMotion += motion; }
  void Accelerate(engine::Vector3 acceleration) { totalAcceleration += acceleration; }
  engine::Vector3 TotalMotion() const { return totalMotion; }

  engine::Vector3 Speed() const { return speed; }
  void SetSpeed(engine::Vector3 value) { speed = value; }
  float SpeedX() const { return speed.x; }
  void SetSpeedX(float v) { speed.x = v; }
  float SpeedY() const { return speed.y; }
  void SetSpeedY(float v) { speed.y = v; }
  float SpeedZ() const { return speed.z; }
  void SetSpeedZ(float v) { speed.z = v; }

  engine::Vector3 Forward() const { return forward; }
  void SetForward(engine::Vector3 value);

  void TeleportTo(engine::Vector3 position);
  void TeleportTo(engine::Vector3 position, engine::Vector3 targetForward);

  // Whether ground lies within distanceBelow under the feet, and the hit chosen.
  bool NearGroundCast(float distanceBelow, engine::RaycastHit& nearGroundHit) const;

  engine::Vector3 Velocity() const { return velocity; }
  engine::Collider* Ground() const;
  bool IsGrounded() const;
  bool IsNearGrounded() const;
  bool IsGroundedAndCanStand() const { return IsGrounded() && GroundSlopeAngle() <= standMaxSlopeAngle; }
  float GroundSlopeAngle() const;
  engine::CollisionFlags TotalCollisionFlags() const { return totalCollisionFlags; }
  const std::vector<engine::ControllerColliderHit>& HitsFromSide() const { return hitsFromSide; }
  engine::Vector3 GroundHitPoint() const { return groundHitPoint; }
  engine::Vector3 GroundHitNormal() const { return groundHitNormal; }
  engine::Vector3 GroundHitMovement() const { return groundHitMovement; }
  engine::Vector3 LastGroundedVelocity() const { return lastGroundedVelocity; }
  float LastLeaveGroundTime() const { return lastLeaveGroundTime; }

  void Update() override;
  void OnDisable() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // One step of dt seconds (what Update runs with the frame's time).
  void Step(float dt);

 private:
  void SetGround(engine::Collider* value);
  void SendMessageToColliderAndRigidbody(engine::Collider* groundCollider, std::string_view message);
  engine::Vector3 GetHorizontalMotionToAvoidStuckOnUnStandableGround(engine::Vector3 motion, float dt) const;
  void DetectIsNearGroundedByRaycast();
  void ApplyMove(engine::CharacterController& controller);

  engine::Ref<engine::Collider> ground;
  engine::Vector3 totalMotion = engine::Vector3::zero;
  engine::Vector3 totalAcceleration = engine::Vector3::zero;
  engine::Vector3 speed = engine::Vector3::zero;
  engine::Vector3 forward = engine::Vector3::forward;
  engine::Vector3 velocity = engine::Vector3::zero;
  bool hitGroundThisUpdate = false;
  std::vector<engine::ControllerColliderHit> hitsFromSide;
  engine::Vector3 lastGroundedVelocity = engine::Vector3::zero;
  float lastLeaveGroundTime = 0;
  engine::Vector3 groundHitPoint = engine::Vector3::zero;
  engine::Vector3 groundHitNormal = engine::Vector3::zero;
  engine::Vector3 groundHitMovement = engine::Vector3::zero;
  engine::CollisionFlags totalCollisionFlags = engine::CollisionFlags::None;
};

// Shared by the motor modules: the horizontal part normalised, zero when 1e-5 long or less.
engine::Vector3 HorizontalDirection(engine::Vector3 v);
// Normalised, zero when 1e-5 long or less.
engine::Vector3 NormalizedOrZero(engine::Vector3 v);
// Whether the vector is zero by the equality tolerance (squared length below 1e-10).
bool IsZeroVector(engine::Vector3 v);
// The projection on a direction, zero for a direction of no length.
engine::Vector3 ProjectOn(engine::Vector3 v, engine::Vector3 onNormal);
// The angle between two vectors in degrees, 0 when either is zero.
float AngleBetween(engine::Vector3 a, engine::Vector3 b);

}  // namespace wx
