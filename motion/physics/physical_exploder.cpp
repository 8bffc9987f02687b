/*
 * Throws a list of debris bodies outward from one point and collects their colliders as it goes.
 * Explode runs on enabling, if asked, or when called; with enableColliders set it then switches
 * the collected colliders off and back on, either at once or after a delay. The collected list is
 * shared with EnableDebrisColliders and is emptied at the start of each explosion.
 */
#include "motion/physics/physical_exploder.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

using engine::Vector3;

namespace {
// Each component of the bound times its own uniform number in [-1, 1], drawn x, y, z.
Vector3 RandomWithin(Vector3 bound) {
  engine::Random& random = engine::World::Current().random();
  const float x = bound.x * random.Range(-1.f, 1.f);
  const float y = bound.y * random.Range(-1.f, 1.f);
  const float z = bound.z * random.Range(-1.f, 1.f);
  return {x, y, z};
}
}  // namespace

Vector3 PhysicalExploder::ExplosionPosition() const {
  const engine::Transform* carrier = explosionWaypoint ? explosionWaypoint.get() : transform();
  return carrier->TransformPoint(offset);
}

void PhysicalExploder::OnEnable() {
  if (explodeOnAwake) Explode();
}

void PhysicalExploder::Explode() {
  allDebrisColliders_.clear();
  const Vector3 at = ExplosionPosition();
  for (const engine::Ref<engine::Rigidbody>& ref : allDebris) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    if (enableDebrisGravity) body->SetUseGravity(true);
    // Comes before the forces, since a kinematic body does not respond to them.
    body->SetIsKinematic(false);
    body->AddExplosionForce(explosionForce, at, explosionRadius, 0, forceMode);
    // A bound of practically zero is skipped, which also leaves the world's random sequence
    // undrawn.
    if (randomForce.sqrMagnitude() >= 1e-10f) body->AddForce(RandomWithin(randomForce), forceMode);
    if (randomTorque.sqrMagnitude() >= 1e-10f) body->AddTorque(RandomWithin(randomTorque), forceMode);
    for (engine::Collider* c : body->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      allDebrisColliders_.emplace_back(c);
  }
  if (!enableColliders) return;
  for (const auto& c : allDebrisColliders_)
    if (c) c->SetEnabled(false);
  if (enableCollidersDelay > 0)
    Invoke([this] { EnableDebrisColliders(); }, enableCollidersDelay);
  else
    EnableDebrisColliders();
}

void PhysicalExploder::EnableDebrisColliders() {
  for (const auto& c : allDebrisColliders_)
    if (c) c->SetEnabled(true);
}

}  // namespace wx
