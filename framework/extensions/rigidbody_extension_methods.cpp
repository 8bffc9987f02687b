/*
 * Changes a body's velocity and pose. The axis setters share one helper that reads, edits and
 * writes back the velocity and warns about a missing body, while clearing and teleporting return
 * silently.
 */
#include "framework/extensions/rigidbody_extension_methods.h"

#include <string_view>

#include "engine/transform.h"
#include "framework/extensions/required_reference.h"

namespace wx::RigidbodyExtensionMethods {

using engine::Rigidbody;

namespace {

void SetVelocityAxis(Rigidbody* rigidbody, std::string_view operation, int axis, float value) {
  if (!detail::IsGiven(rigidbody, operation, "rigidbody")) return;
  engine::Vector3 velocity = rigidbody->velocity();
  // The axis must be 0, 1 or 2, for x, y or z; it is not checked here.
  velocity[axis] = value;
  rigidbody->SetVelocity(velocity);
}

}  // namespace

void SetVelocityX(Rigidbody* rigidbody, float x) { SetVelocityAxis(rigidbody, "SetVelocityX", 0, x); }
void SetVelocityY(Rigidbody* rigidbody, float y) { SetVelocityAxis(rigidbody, "SetVelocityY", 1, y); }
void SetVelocityZ(Rigidbody* rigidbody, float z) { SetVelocityAxis(rigidbody, "SetVelocityZ", 2, z); }

void ClearVelocities(Rigidbody* rigidbody) {
  if (!engine::IsAlive(rigidbody) || rigidbody->isKinematic()) return;
  rigidbody->SetAngularVelocity(engine::Vector3::zero);
  rigidbody->SetVelocity(engine::Vector3::zero);
}

void TeleportPositionAndRotation(Rigidbody* rigidbody, engine::Vector3 position, engine::Quaternion rotation) {
  if (!engine::IsAlive(rigidbody)) return;
  rigidbody->SetPosition(position);
  rigidbody->SetRotation(rotation);
  // Does nothing on a kinematic body, yet the pose is still set by the lines around it.
  ClearVelocities(rigidbody);
  rigidbody->transform()->SetPositionAndRotation(position, rotation);
}

}  // namespace wx::RigidbodyExtensionMethods
