#pragma once
// Joints tie the body on their object to another body (or, without one, to a point of the
// world). A joint acts while it is enabled, its object active and both bodies simulating.
#include <memory>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct JointState;
class PhysicsScene;
}  // namespace physics_detail

class Joint : public Behaviour {
 public:
  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  // None: the joint holds its body to the world.
  Rigidbody* connectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  // In the own body's space: where the joint holds it.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  // In the connected body's space (the world's without one): where the joint holds that side.
  // Found from the anchor as the bodies stand when the joint starts acting unless set.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 connectedAnchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // The body the joint is on.
  Rigidbody* body() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The joint is made again (settings changed) before the next step.
  void Changed();

 private:
  friend class physics_detail::PhysicsScene;
  friend struct physics_detail::JointState;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_ = Vector3::zero;
  Vector3 connectedAnchor_ = Vector3::zero;
  bool autoConfigureConnectedAnchor_ = true;
  std::unique_ptr<physics_detail::JointState> state_;
};

// Holds the two bodies in the pose they had when it started acting.
class FixedJoint : public Joint {
 public:
  FixedJoint() = default;
  FixedJoint(const FixedJoint&) = default;
};

// Lets the two bodies turn about one axis through the anchor.
class HingeJoint : public Joint {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint&) = default;
  // In the own body's space.
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 axis);
  // With limits, the turn from the starting pose stays between min and max (degrees).
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool useLimits);
  float minAngle() const { return minAngle_; }
  float maxAngle() const { return maxAngle_; }
  void SetLimits(float minAngle, float maxAngle);

 private:
  Vector3 axis_ = Vector3::right;
  bool useLimits_ = false;
  float minAngle_ = 0;
  float maxAngle_ = 0;
};

// Pulls the anchor towards the connected anchor like a spring while their distance lies outside
// [minDistance, maxDistance] (0 and 0 by default: any stretch pulls). The connected anchor is
// found where the anchor stood when the joint started acting, so the bodies rest as they began.
class SpringJoint : public Joint {
 public:
  SpringJoint() = default;
  SpringJoint(const SpringJoint&) = default;
  // Newtons per metre of stretch, and per metre per second of stretching speed.
  float spring() const { return spring_; }
  void SetSpring(float spring);
  float damper() const { return damper_; }
  void SetDamper(float damper);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetDistances(float minDistance, float maxDistance);

 private:
  float spring_ = 10;
  float damper_ = 0.2f;
  float minDistance_ = 0;
  float maxDistance_ = 0;
};

}  // namespace engine
