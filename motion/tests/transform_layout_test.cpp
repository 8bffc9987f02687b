#include "motion/layout/transform_layout.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

class TransformLayoutTest : public engine::testing::EngineTest {};

TEST_F(TransformLayoutTest, ARingSpreadsTheChildrenEvenlyAtItsRadiusFacingOutwards) {
  engine::GameObject* ring = Make("ring");
  for (int i = 0; i < 4; ++i) Make("child", ring);
  auto* layout = ring->AddComponent<TransformRingLayout>();
  layout->centreOffset = 2;
  layout->UpdateLayout();
  const engine::Vector3 expected[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* child = ring->transform()->GetChild(i);
    EXPECT_NEAR((child->localPosition() - expected[i]).magnitude(), 0, 1e-5) << i;
    // Its forward points away from the middle.
    EXPECT_NEAR((child->forward() - expected[i] / 2).magnitude(), 0, 1e-5) << i;
  }
}

}  // namespace
}  // namespace wx
