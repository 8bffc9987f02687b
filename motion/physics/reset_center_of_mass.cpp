/*
 * A one-shot setting: the component destroys itself even when no body was found.
 */
#include "motion/physics/reset_center_of_mass.h"

#include "engine/physics/rigidbody.h"
#include "engine/world.h"

namespace wx {

void ResetCenterOfMass::Start() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetCenterOfMass(centerOfMass);
  engine::Destroy(this);
}

}  // namespace wx
