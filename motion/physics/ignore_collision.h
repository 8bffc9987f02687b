#pragma once
// Makes the physics ignore collisions between two lists of colliders while it is enabled.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace wx {

class IgnoreCollision : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::Collider>> otherColliders;

  // True: every pair of a present collider of each list passes through; false: they meet again.
  void SetCollisionIgnored(bool ignored);

  void OnEnable() override { SetCollisionIgnored(true); }
  void OnDisable() override { SetCollisionIgnored(false); }
};

}  // namespace wx
