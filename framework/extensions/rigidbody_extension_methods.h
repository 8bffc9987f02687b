#pragma once
// Helpers on a physics body: per-axis velocity, clearing velocities and teleporting.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"

namespace wx::RigidbodyExtensionMethods {

// The velocity with one component replaced and the other two kept. A missing body logs a warning
// and nothing changes.
void SetVelocityX(engine::Rigidbody* rigidbody, float x);
void SetVelocityY(engine::Rigidbody* rigidbody, float y);
void SetVelocityZ(engine::Rigidbody* rigidbody, float z);

// Angular velocity, then velocity, set to zero; only for a present body that is not kinematic
// (a kinematic body's velocities belong to the code that moves it).
void ClearVelocities(engine::Rigidbody* rigidbody);

// For a present body, in this order: the body's position, its rotation, ClearVelocities, then
// its object's transform set to the same pose in one step.
void TeleportPositionAndRotation(engine::Rigidbody* rigidbody, engine::Vector3 position, engine::Quaternion rotation);

}  // namespace wx::RigidbodyExtensionMethods
