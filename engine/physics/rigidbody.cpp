/*
 * Keeps a body's settings in a BodyState that exists from construction, so they can be changed
 * before the body is in a scene. Enabling hands that state to the world's physics scene; disabling
 * or destruction takes it out again. Velocities and forces act on the Bullet body and wake it when
 * the vector is not zero, while poses are read from and written to the transform, or kept as
 * targets for the next step. Float and vector inputs pass through Finite first, because one NaN in
 * the solver would spread to whatever the body touches.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_scene.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::FromBullet;
using physics_detail::PhysicsScene;
using physics_detail::ToBullet;

namespace {
// Bullet reads a mass of 0 as an immovable body, so the lower limit stays above it.
constexpr float kMinimumMass = 1e-7f;
constexpr float kMaximumMass = 1e9f;

// A setting that is not a number counts as 0.
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
// Each component is judged alone: (NaN, 2, 3) becomes (0, 2, 3).
Vector3 Finite(Vector3 v) { return {Finite(v.x), Finite(v.y), Finite(v.z)}; }
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(this)) {
  // Without a scene for the current world, the default in BodyState stands.
  if (PhysicsScene* scene = PhysicsScene::Find(World::Current()))
    state_->maxAngularVelocity = scene->defaultMaxAngularSpeed;
}

// The copy gets its own BodyState, which points back to the copy. Scene membership, velocities and
// pending move targets stay behind, and of the centre of mass only a value set by code is taken
// over.
Rigidbody::Rigidbody(const Rigidbody& other) : Behaviour(other), state_(std::make_unique<BodyState>(this)) {
  const BodyState& o = *other.state_;
  state_->mass = o.mass;
  state_->drag = o.drag;
  state_->angularDrag = o.angularDrag;
  state_->maxAngularVelocity = o.maxAngularVelocity;
  state_->kinematic = o.kinematic;
  state_->useGravity = o.useGravity;
  state_->constraints = o.constraints;
  state_->centerOfMassSet = o.centerOfMassSet;
}

// Covers a body destroyed while still in a scene. The scene works on the state by reference, so
// the removal has to come before state_ is freed.
Rigidbody::~Rigidbody() {
  if (state_->scene) state_->scene->RemoveBody(*state_);
}

void Rigidbody::OnEnable() { PhysicsScene::Of(world()).AddBody(*state_); }

void Rigidbody::OnDisable() {
  if (state_->scene) state_->scene->RemoveBody(*state_);
}

Vector3 Rigidbody::velocity() const { return FromBullet(state_->body->getLinearVelocity()); }
void Rigidbody::SetVelocity(Vector3 velocity) {
  state_->body->setLinearVelocity(ToBullet(Finite(velocity)));
  // Bullet does not move a sleeping body, so a new velocity has to wake it; setting zero leaves a
  // sleeper asleep.
  if (velocity.sqrMagnitude() > 0) state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(state_->body->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  // The maximum angular velocity holds from the next step on.
  const Vector3 w = Finite(angularVelocity);
  state_->body->setAngularVelocity(ToBullet(w));
  if (w.sqrMagnitude() > 0) state_->body->activate(true);
}

bool Rigidbody::isKinematic() const { return state_->kinematic; }
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not make the scene take the body out and add it back.
  if (state_->kinematic == kinematic) return;
  state_->kinematic = kinematic;
  if (state_->scene)
    state_->scene->ReAddBody(*state_);
  else
    state_->ApplyMassProperties();
}

float Rigidbody::mass() const { return state_->mass; }
void Rigidbody::SetMass(float mass) {
  // 0, NaN and infinity all end at 1e-7, since Finite turns the last two into 0 before the clamp;
  // 1e12 ends at 1e9.
  state_->mass = std::clamp(Finite(mass), kMinimumMass, kMaximumMass);
  state_->ApplyMassProperties();
}

float Rigidbody::drag() const { return state_->drag; }
// A negative drag would speed the body up; at 0 or more the divisor 1 + drag × dt never falls
// below 1.
void Rigidbody::SetDrag(float drag) { state_->drag = std::max(Finite(drag), 0.f); }
float Rigidbody::angularDrag() const { return state_->angularDrag; }
void Rigidbody::SetAngularDrag(float angularDrag) { state_->angularDrag = std::max(Finite(angularDrag), 0.f); }

bool Rigidbody::useGravity() const { return state_->useGravity; }
void Rigidbody::SetUseGravity(bool useGravity) {
  if (state_->useGravity == useGravity) return;
  state_->useGravity = useGravity;
  // Outside a scene there is no gravity to read, so ordinary downward gravity is used.
  const btVector3 gravity = state_->scene ? state_->scene->dynamics().getGravity() : btVector3(0, -9.81f, 0);
  state_->ApplyGravityFlag(gravity);
  // A body asleep in mid-air or on the ground would otherwise not notice the change.
  state_->body->activate(true);
}

RigidbodyConstraints Rigidbody::constraints() const { return state_->constraints; }
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  state_->constraints = constraints;
  state_->ApplyConstraints();
  // What a frozen axis had is gone.
  btRigidBody& body = *state_->body;
  // ApplyConstraints has to run first, because these products read the factors it sets. With Y
  // frozen, a velocity of (3, 4, 0) becomes (3, 0, 0).
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

float Rigidbody::maxAngularVelocity() const { return state_->maxAngularVelocity; }
void Rigidbody::SetMaxAngularVelocity(float maxAngularVelocity) {
  state_->maxAngularVelocity = std::max(Finite(maxAngularVelocity), 0.f);
}

// A centre set by code wins; otherwise this is the last one computed, which can lag behind
// collider changes until the compound is rebuilt.
Vector3 Rigidbody::centerOfMass() const { return state_->centerOfMassSet.value_or(state_->centerOfMass); }
void Rigidbody::SetCenterOfMass(Vector3 centerOfMass) {
  state_->centerOfMassSet = Finite(centerOfMass);
  // Bullet puts a body's origin at its centre of mass, so the child shapes must be laid out again
  // around the new one.
  state_->compoundDirty = true;
}
void Rigidbody::ResetCenterOfMass() {
  state_->centerOfMassSet.reset();
  state_->compoundDirty = true;
}
Vector3 Rigidbody::worldCenterOfMass() const {
  // The object's scale is not applied: the centre is an offset in world units along the body's
  // axes.
  return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(Finite(position)); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

void Rigidbody::MovePosition(Vector3 position) { state_->movePosition = Finite(position); }
void Rigidbody::MoveRotation(Quaternion rotation) {
  // An unusable rotation is dropped instead of zeroed, since a zero quaternion is no rotation; an
  // earlier target stays in place.
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || Quaternion::Dot(rotation, rotation) <= 0)
    return;
  state_->moveRotation = rotation;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (state_->kinematic) return;
  btRigidBody& body = *state_->body;
  const btVector3 f = ToBullet(Finite(force));
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // The step divides by the mass again, so it cancels out: 10 on a mass of 2 is applied as 20
      // and still gives 10.
      body.applyCentralForce(f * state_->mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet's apply calls multiply by the linear factor themselves; writing the velocity
      // directly does not, so frozen axes are masked here.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  if (f.length2() > 0) body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (state_->kinematic) return;
  btRigidBody& body = *state_->body;
  const btVector3 t = ToBullet(Finite(torque));
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // The torque that gives this angular acceleration: the inertia times it.
      const btMatrix3x3& basis = body.getWorldTransform().getBasis();
      // Bullet holds the inverse inertia along the body's own axes, so the vector is turned into
      // them, divided and turned back. With an inverse of 5, an acceleration of 0.1 needs a torque
      // of 0.02. An axis with an inverse of 0 cannot turn and gets no torque, which also avoids
      // dividing by zero.
      const btVector3 inverse = body.getInvInertiaDiagLocal();
      const btVector3 local = basis.transpose() * t;
      const btVector3 scaled(inverse.x() > 0 ? local.x() / inverse.x() : 0,
                             inverse.y() > 0 ? local.y() / inverse.y() : 0,
                             inverse.z() > 0 ? local.z() / inverse.z() : 0);
      body.applyTorque(basis * scaled);
      break;
    }
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  if (t.length2() > 0) body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (state_->kinematic) return;
  const Vector3 origin = Finite(explosionPosition) - Vector3::up * Finite(upwardsModifier);
  const Vector3 away = worldCenterOfMass() - origin;
  const float distance = away.magnitude();
  const float radius = Finite(explosionRadius);
  if (radius > 0 && distance >= radius) return;
  // At the very centre there is no direction to push in, and the division below would fail.
  if (distance <= 0) return;
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Dividing by the distance makes `away` a unit vector. Force 10, radius 4 and distance 2 give a
  // falloff of 0.5 and a push of 5.
  AddForce(away * (Finite(explosionForce) * falloff / distance), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (state_->kinematic) return;
  const Vector3 f = Finite(force);
  AddForce(f, mode);
  // A force whose line passes through the centre of mass gives a zero cross product and so no
  // turning. A force (1, 0, 0) applied one unit above the centre gives the torque (0, 0, -1).
  AddTorque(Vector3::Cross(Finite(position) - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), Finite(worldPoint) - worldCenterOfMass());
}

bool Rigidbody::IsSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::Sleep() {
  if (state_->kinematic) return;
  // The velocities are cleared so that the body does not resume its old motion when it wakes.
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  // The forced call sets the state even where Bullet's ordinary setter would keep a state that
  // disables sleeping.
  state_->body->forceActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() { state_->body->activate(true); }

}  // namespace engine
