#pragma once
// Pushing: colliders that move into the character push it out (CharacterMotorPushByColliders);
// the character pushes rigid bodies it stands on or walks into (CharacterMotorPushForce); or it
// only tells them by message what it would push with (CharacterMotorPushMessageBroadcaster).
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"

namespace wx {

class EnhancedCharacterController;
class CharacterMotorForwardWalker;

class CharacterMotorPushByColliders : public engine::Behaviour {
 public:
  int pusherLayerMask = engine::kAllLayers;
  bool offsetAsTransformMovement = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleBeforeApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void HandleAfterApplyMove(EnhancedCharacterController* controller, engine::Vector3 motion);
  void PushByColliders();
  void GotoSafePlace(const engine::RaycastHit& hit, engine::Vector3 checkDir);
  // The first hit of a sweep that is not a trigger nor the character's own collider.
  bool FirstHit(const std::vector<engine::RaycastHit>& hits, engine::RaycastHit& hit) const;

  engine::Ref<EnhancedCharacterController> enhancedController;
  // A correction handed to the controller's Move after its move: carried into the next one.
  engine::Vector3 pendingCorrection = engine::Vector3::zero;
};

class CharacterMotorPushForce : public engine::Behaviour, public engine::ControllerHitListener {
 public:
  enum class ForceTypes { Weight = 0, Push = 1 };
  struct ApplyForceData {
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vector3 force;
    engine::Vector3 point;
    ForceTypes forceType = ForceTypes::Push;
    // Adds the force at the point for this physics step and tells the body's object.
    void Apply() const;
  };
  static constexpr std::string_view ApplyForceMessageName = "OnCharacerMotorForce";

  float walkStrengthToForce = 12;
  float weightForce = 2;
  engine::AnimationCurve weightForceScaleBySlopeAngle{engine::Keyframe{0, 1}, engine::Keyframe{45, 1},
                                                      engine::Keyframe{55, 0}};
  engine::AnimationCurve pushForceScaleByTopHitProgress{engine::Keyframe{0.7f, 1}, engine::Keyframe{1, 0}};
  engine::AnimationCurve pushForceScaleBySideHitAngle{engine::Keyframe{0, 1}, engine::Keyframe{90, 0}};

  const std::vector<ApplyForceData>& ApplyForceDatas() const { return applyForceDatas; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void HandleBeforeUpdate(EnhancedCharacterController* controller);
  bool IsPushable(const engine::Rigidbody* body) const;
  bool HasForceDataForRigidbody(const engine::Rigidbody* body) const;
  engine::Vector3 CalculateWeightForceFor(const engine::Rigidbody* body) const;
  engine::Vector3 CalculatePushForceFor(const engine::Rigidbody* body) const;

  engine::Ref<EnhancedCharacterController> enhancedController;
  engine::Ref<CharacterMotorForwardWalker> walker;
  std::vector<ApplyForceData> applyForceDatas;
};

class CharacterMotorPushMessageBroadcaster : public engine::Behaviour, public engine::ControllerHitListener {
 public:
  struct PushInfo {
    engine::Vector3 force;
    engine::Vector3 point;
    engine::Ref<engine::GameObject> sceneObject;
  };
  static constexpr std::string_view PushMessageName = "OnPushByCharacterMotor";

  std::vector<std::string> pushableTags{"Pushable"};
  float walkStrengthToForce = 1;
  float weightForce = 2;

  void Start() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  bool IsPushable(const engine::Rigidbody* body) const;
  engine::Ref<EnhancedCharacterController> enhancedController;
  engine::Ref<CharacterMotorForwardWalker> walker;
};

}  // namespace wx
