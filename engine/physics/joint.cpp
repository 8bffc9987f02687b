/*
 * Holds the settings of the joints and ties each joint's state to the physics scene. Enabling adds
 * the state to the scene of its world; disabling or destruction removes it. Changes to the
 * connected body, anchors, hinge axis and hinge limits go through Changed(), which marks the state
 * dirty and leaves the work of making the joint again to later.
 */
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::JointState;
using physics_detail::PhysicsScene;

namespace {
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
Vector3 Finite(Vector3 v) { return {Finite(v.x), Finite(v.y), Finite(v.z)}; }
}  // namespace

Joint::Joint() : state_(std::make_unique<JointState>(this)) {}

// Copies the settings but makes a new state, which is bound to this joint and not to the one
// copied.
Joint::Joint(const Joint& other)
    : Behaviour(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      state_(std::make_unique<JointState>(this)) {}

Joint::~Joint() {
  if (state_->scene) state_->scene->RemoveJoint(*state_);
}

void Joint::OnEnable() { PhysicsScene::Of(world()).AddJoint(*state_); }
void Joint::OnDisable() {
  if (state_->scene) state_->scene->RemoveJoint(*state_);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }
void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}
Rigidbody* Joint::body() const { return gameObject() ? GetComponent<Rigidbody>() : nullptr; }

void Joint::SetAnchor(Vector3 anchor) {
  anchor_ = Finite(anchor);
  Changed();
}
void Joint::SetConnectedAnchor(Vector3 connectedAnchor) {
  connectedAnchor_ = Finite(connectedAnchor);
  // A point set by hand turns the automatic one off.
  autoConfigureConnectedAnchor_ = false;
  Changed();
}
void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  Changed();
}
void Joint::Changed() { state_->dirty = true; }

void HingeJoint::SetAxis(Vector3 axis) {
  axis_ = Finite(axis);
  Changed();
}
void HingeJoint::SetUseLimits(bool useLimits) {
  useLimits_ = useLimits;
  Changed();
}
void HingeJoint::SetLimits(float minAngle, float maxAngle) {
  // Each angle is clamped by itself: (-200, 90) is stored as (-180, 90).
  minAngle_ = std::clamp(Finite(minAngle), -180.f, 180.f);
  maxAngle_ = std::clamp(Finite(maxAngle), -180.f, 180.f);
  Changed();
}

void SpringJoint::SetSpring(float spring) { spring_ = std::max(Finite(spring), 0.f); }
void SpringJoint::SetDamper(float damper) { damper_ = std::max(Finite(damper), 0.f); }
void SpringJoint::SetDistances(float minDistance, float maxDistance) {
  // The minimum is cleaned first because it is the floor for the maximum: (3, 1) becomes 3 and 3,
  // (-2, 5) becomes 0 and 5.
  minDistance_ = std::max(Finite(minDistance), 0.f);
  maxDistance_ = std::max(Finite(maxDistance), minDistance_);
}

}  // namespace engine
