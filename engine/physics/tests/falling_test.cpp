#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/tests/physics_fixture.h"

namespace engine {
namespace {

class FallingTest : public testing::PhysicsTest {};

TEST_F(FallingTest, ADroppedBoxComesToRestOnTheGround) {
  Ground();
  BoxCollider* box = Box("box", {0, 3, 0});
  Rigidbody* body = box->attachedRigidbody();
  Steps(150);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->velocity().magnitude(), 0, 0.05f);
}

}  // namespace
}  // namespace engine
