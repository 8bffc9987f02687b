/*
 * Sets the flag for the full cross product of both lists, skipping pairs with an empty entry.
 */
#include "motion/physics/ignore_collision.h"

#include "engine/physics/physics.h"

namespace wx {

void IgnoreCollision::SetCollisionIgnored(bool ignored) {
  for (const auto& a : colliders)
    for (const auto& b : otherColliders)
      if (a && b) engine::Physics::IgnoreCollision(a.get(), b.get(), ignored);
}

}  // namespace wx
