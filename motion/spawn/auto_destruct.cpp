/*
 * Issues the destroy from Awake when the delay is 0 or less, otherwise from Start; disabling the
 * component keeps Start from repeating it.
 */
#include "motion/spawn/auto_destruct.h"

#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

void AutoDestruct::SetTargetTransform(engine::Transform* transform) {
  target = engine::IsAlive(transform) ? transform->gameObject() : nullptr;
}

void AutoDestruct::Awake() {
  if (delay <= 0 && enabled()) Destruct();
}

void AutoDestruct::Destruct() {
  engine::Destroy(Target(), delay > 0 ? delay : 0.f);
  SetEnabled(false);
}

}  // namespace wx
