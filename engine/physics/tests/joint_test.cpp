/*
 * Checks that joints hold a ball to a hook or to the world, and that a material's bounciness
 * decides how high a ball rises again. The joint is added and connected before the first step,
 * then the ball is disturbed and its place is measured after a set time. Cases that share a world
 * are kept apart in space or cleaned up, so that one does not disturb the next.
 */
#include "engine/physics/joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physic_material.h"
#include "engine/physics/tests/physics_fixture.h"
#include "engine/resources.h"

namespace engine {
namespace {

class JointTest : public testing::PhysicsTest {};

TEST_F(JointTest, JointsHoldWhatTheyJoin) {
  // A kinematic hook at the origin and a ball two below it, joined; the ball is knocked sideways.
  const struct {
    const char* name;
    // The functions below name Joint* as their return type because a lambda returning a derived
    // pointer would not convert to this pointer type.
    Joint* (*add)(GameObject* ball);
    float distanceTolerance;  // from the hook's 2
    bool keepsItsPlace;       // or swings
  } cases[] = {
      {"fixed", [](GameObject* ball) -> Joint* { return ball->AddComponent<FixedJoint>(); }, 0.02f, true},
      {"hinge about z",
       [](GameObject* ball) -> Joint* {
         auto* hinge = ball->AddComponent<HingeJoint>();
         hinge->SetAxis({0, 0, 1});
         // The anchor is in the ball's own space: 2 above a ball at -2 is the hook's centre. With
         // z as the axis the ball swings in the x-y plane.
         hinge->SetAnchor({0, 2, 0});
         return hinge;
       },
       0.02f, false},
      {"stiff spring",
       [](GameObject* ball) -> Joint* {
         auto* spring = ball->AddComponent<SpringJoint>();
         spring->SetSpring(2000);
         spring->SetDamper(50);
         return spring;
       },
       0.1f, true},  // pulled back to where it began
  };
  float z = 0;
  for (const auto& c : cases) {
    Rigidbody* hook = Box(std::string(c.name) + " hook", {0, 0, z}, {0.2f, 0.2f, 0.2f})->attachedRigidbody();
    // Being kinematic, the hook neither falls nor gives way to the pull of the ball.
    hook->SetIsKinematic(true);
    SphereCollider* ball = Ball(std::string(c.name) + " ball", {0, -2, z}, 0.25f);
    Joint* joint = c.add(ball->gameObject());
    joint->SetConnectedBody(hook);
    EXPECT_EQ(joint->connectedBody(), hook);
    EXPECT_EQ(joint->body(), ball->attachedRigidbody());
    Steps(1);
    ball->attachedRigidbody()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Steps(50);
    const Vector3 at = ball->transform()->position();
    EXPECT_NEAR((at - hook->position()).magnitude(), 2, c.distanceTolerance) << c.name;
    // The knock is along x, so no joint has a reason to leave its own z.
    EXPECT_NEAR(at.z, z, 0.01f) << c.name;
    if (c.keepsItsPlace)
      EXPECT_NEAR(at.x, 0, 0.05f) << c.name;
    else
      EXPECT_GT(std::fabs(at.x), 0.05f) << c.name;
    z += 5;
  }
}

TEST_F(JointTest, AJointToNothingHoldsToTheWorldAndLetsGoWhenDisabled) {
  // No connected body is set. Free fall would take the ball about 4.9 down in the first 50 steps.
  SphereCollider* ball = Ball("ball", {0, 5, 0});
  auto* joint = ball->gameObject()->AddComponent<FixedJoint>();
  Steps(50);
  EXPECT_NEAR(ball->transform()->position().y, 5, 0.01f);
  joint->SetEnabled(false);
  Steps(20);
  // Let go, the ball falls about 0.8 in 0.4 s, to near 4.2.
  EXPECT_LT(ball->transform()->position().y, 4.5f);
}

TEST_F(JointTest, ABouncyMaterialBouncesBack) {
  const struct {
    float bounciness;
    float lowestPeak;
    float highestPeak;
  } cases[] = {{0, 0, 0.55f}, {1, 2.5f, 3.2f}};
  BoxCollider* ground = Ground();
  auto* rubber = world().resources().Create<PhysicMaterial>("rubber");
  // Ground and ball share this material, so the larger of the two values is simply the case's own.
  rubber->bounceCombine = PhysicMaterialCombine::Maximum;
  ground->SetSharedMaterial(rubber);
  for (const auto& c : cases) {
    rubber->bounciness = c.bounciness;
    SphereCollider* ball = Ball("ball", {0, 3, 0});
    ball->SetSharedMaterial(rubber);
    // These 40 steps also keep the drop height of 3 out of the peak, which is measured from after
    // the landing.
    Steps(40);  // down (about 0.7 s)
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      peak = std::max(peak, ball->transform()->position().y);
    }
    // With no bounce the centre stays at the radius, 0.5; with full bounce it comes back to about
    // 3, some 1.4 s after the drop and within the 60 steps.
    EXPECT_GE(peak, c.lowestPeak) << c.bounciness;
    EXPECT_LE(peak, c.highestPeak) << c.bounciness;
    // The next ball is dropped at the same place and would land on this one.
    DestroyImmediate(ball->gameObject());
  }
  // When the two modes differ, Multiply goes before Average here: 0.12 and not 0.4.
  EXPECT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Multiply),
            0.2f * 0.6f);
}

}  // namespace
}  // namespace engine
