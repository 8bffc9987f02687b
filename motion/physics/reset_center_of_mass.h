#pragma once
// Sets the centre of mass of its object's rigid body once at the start, then removes itself.
#include "engine/component.h"
#include "engine/math/vector.h"

namespace wx {

class ResetCenterOfMass : public engine::Behaviour {
 public:
  // In the body's own space.
  engine::Vector3 centerOfMass = engine::Vector3::zero;

  void Start() override;
};

}  // namespace wx
