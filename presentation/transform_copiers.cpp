/*
 * Moves an object towards a target through a smoothed value in LateUpdate, and spins another by a
 * time-scaled step.
 */
#include "presentation/transform_copiers.h"

#include "engine/clock.h"
#include "engine/math/quaternion.h"
#include "engine/world.h"

namespace wx {

// Starting from the object's own position keeps the first follow from setting out from a stale
// value.
void CopyTransformValues::OnEnable() { smoothPosition.SetValue(transform()->position()); }

void CopyTransformValues::LateUpdate() {
  if (!target) return;
  smoothPosition.FollowToTargetValue(target->position());
  transform()->SetPosition(smoothPosition.Value());
}

void ConstantRotation::Update() {
  transform()->SetLocalRotation(transform()->localRotation() *
                                engine::Quaternion::Euler(eulerAnglesPerSecond * world().time().deltaTime()));
}

}  // namespace wx
