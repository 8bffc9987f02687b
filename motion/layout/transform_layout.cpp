#include "motion/layout/transform_layout.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"

namespace wx {

void TransformRingLayout::UpdateLayout() {
  engine::Transform* ring = transform();
  const int count = ring->childCount();
  for (int i = 0; i < count; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const float radians = degrees * engine::Mathf::Deg2Rad;
    engine::Transform* child = ring->GetChild(i);
    child->SetLocalPosition(engine::Vector3{std::sin(radians), 0, std::cos(radians)} * centreOffset);
    child->SetLocalRotation(engine::Quaternion::Euler({0, degrees, 0}));
  }
}

}  // namespace wx
