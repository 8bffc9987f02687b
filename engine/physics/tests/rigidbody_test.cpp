/*
 * Checks that a body's position and rotation are written in world space even when its object hangs
 * under a parent that has moved.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class RigidbodyTest : public testing::EngineTest {};

TEST_F(RigidbodyTest, PoseIsTheObjectsWorldPose) {
  auto* parent = Make("parent");
  auto* body = Make("body", parent)->AddComponent<Rigidbody>();
  parent->transform()->SetPosition({10, 0, 0});
  body->SetPosition({1, 2, 3});
  body->SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(body->transform()->position(), Vector3(1, 2, 3));
  // The parent's offset is taken away: 1 - 10 = -9 on x.
  EXPECT_EQ(body->transform()->localPosition(), Vector3(-9, 2, 3));
  EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 90, 0));
}

}  // namespace
}  // namespace engine
