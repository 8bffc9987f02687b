#pragma once
// The character controller: an upright capsule that code moves by a displacement. A move sweeps
// the capsule through the world, stops it a skin's width short of what it meets, slides it along
// that surface, climbs steps no higher than the step offset and does not climb ground steeper than
// the slope limit. Every contact of the move is told to the behaviours of the object that listen
// (ControllerHitListener), and the move answers with the sides of the capsule that touched.
// The capsule is a collider of its own: bodies meet it as they meet a capsule that stands still.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

class CharacterController;

// Bits: which part of the capsule touched during a move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// One contact of a move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  Vector3 point;
  Vector3 normal;  // out of the collider met
  Vector3 moveDirection;
  float moveLength = 0;
};

// A behaviour on the controller's object derives from this beside Behaviour to hear the contacts.
class ControllerHitListener {
 public:
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;

 protected:
  ControllerHitListener() = default;
  ControllerHitListener(const ControllerHitListener&) = default;
  ControllerHitListener& operator=(const ControllerHitListener&) = default;
  ~ControllerHitListener() = default;
};

class CharacterController : public CapsuleCollider {
 public:
  CharacterController();
  CharacterController(const CharacterController&) = default;

  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);
  // Degrees: ground steeper than this is not climbed.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);
  // The highest step the capsule climbs without a slope.
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);

  // Whether the last move touched with the capsule's lower part.
  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // The displacement the last move really made, per second of the frame it ran in.
  Vector3 velocity() const { return velocity_; }

  // Sweeps the capsule by the displacement; nothing while the controller is disabled or its
  // object inactive, or for a displacement that is not finite.
  CollisionFlags Move(Vector3 motion);

 private:
  struct Hit;
  enum class PassKind { Up, Side, Down };
  // Where one part of a move ends, and what it met.
  struct Pass {
    struct Contact {
      RaycastHit hit;
      Vector3 direction;
      float length = 0;
    };
    Vector3 position;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Contact> hits;
    // It stood on ground too steep to stand on.
    bool steepGround = false;
    void Join(const Pass& other);
  };
  bool Cast(Vector3 from, Vector3 direction, float distance, Hit& sweep) const;
  Pass Sweep(Vector3 position, Vector3 motion, PassKind kind) const;
  Pass Attempt(Vector3 start, Vector3 motion, bool stepping) const;
  void Report(const RaycastHit& contact, Vector3 moveDirection, float moveLength);
  int CastMask() const;

  float skinWidth_ = 0.08f;
  float slopeLimit_ = 45;
  float stepOffset_ = 0.3f;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_ = Vector3::zero;
};

}  // namespace engine
