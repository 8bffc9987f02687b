/*
 * Checks a Rigidbody's response to forces, limits, moves and centre-of-mass changes by stepping a
 * small world and comparing the result with numbers worked out by hand. The fixture makes the
 * objects, and Steps advances the world in steps of 0.02 s. Several tests start from a floating
 * ball without gravity or angular drag, so that only the input under test changes its motion. The
 * table tests make and destroy a body for each row, so no row affects the next.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/tests/physics_fixture.h"

namespace engine {
namespace {

class BodyTest : public testing::PhysicsTest {
 protected:
  // A ball of mass 2 floating at the origin, its inertia 0.4 × 2 × 0.5² = 0.2 about each axis.
  Rigidbody* Floating() {
    Rigidbody* body = Ball("ball", {0, 0, 0})->attachedRigidbody();
    body->SetUseGravity(false);
    body->SetMass(2);
    // The default of 0.05 would turn 0.5 into about 0.4995 after one step, outside the 1e-4
    // tolerance.
    body->SetAngularDrag(0);
    // High enough that the limit does not cut the speeds a test sets, unless the test lowers it.
    body->SetMaxAngularVelocity(100);
    return body;
  }
};

TEST_F(BodyTest, ForcesAndTorquesChangeTheVelocitiesByTheirMode) {
  const struct {
    ForceMode mode;
    float velocity;         // after one step of 0.02 s for 10 along x
    float angularVelocity;  // for a torque of 0.1 about x
  } cases[] = {
      {ForceMode::Force, 10 / 2.f * 0.02f, 0.1f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 10 * 0.02f, 0.1f * 0.02f},
      {ForceMode::Impulse, 10 / 2.f, 0.1f / 0.2f},
      {ForceMode::VelocityChange, 10, 0.1f},
  };
  // Only Force and Acceleration carry the factor of 0.02, as they act over the step; the other two
  // change the velocity at once.
  for (const auto& c : cases) {
    Rigidbody* body = Floating();
    body->AddForce({10, 0, 0}, c.mode);
    body->AddTorque({0.1f, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.velocity, 1e-4f) << EnumName(c.mode);
    EXPECT_NEAR(body->angularVelocity().x, c.angularVelocity, 1e-4f) << EnumName(c.mode);
    // A force lasts one step.
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.velocity, 1e-4f) << EnumName(c.mode);
    // The next row puts its ball at the same place, where the two would collide.
    DestroyImmediate(body->gameObject());
  }
}

TEST_F(BodyTest, AnExplosionPushesAwayAndFadesWithDistance) {
  const struct {
    Vector3 position;
    float radius;
    Vector3 velocity;
  } cases[] = {
      {{-2, 0, 0}, 4, {5, 0, 0}},  // halfway to the edge: half of 10 on a mass of 1
      {{0, -4, 0}, 0, {0, 10, 0}},  // no radius: full force everywhere
      {{-5, 0, 0}, 4, {0, 0, 0}},  // beyond the radius
  };
  for (const auto& c : cases) {
    Rigidbody* body = Floating();
    body->SetMass(1);
    body->AddExplosionForce(10, c.position, c.radius, 0, ForceMode::Impulse);
    // An impulse acts at once, so no step is needed. In the second row the distance of 4 cancels
    // out and the full 10 remains.
    EXPECT_EQ(body->velocity(), c.velocity);
    DestroyImmediate(body->gameObject());
  }
  // A kinematic body is not pushed.
  Rigidbody* held = Floating();
  held->SetIsKinematic(true);
  // Radius 0 means full force at any distance, so only the kinematic check can keep the velocity
  // at zero.
  held->AddExplosionForce(10, {-1, 0, 0}, 0, 0, ForceMode::VelocityChange);
  held->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(held->velocity(), Vector3::zero);
}

TEST_F(BodyTest, DragConstraintsAndTheMaximumAngularSpeedHoldTheBodyBack) {
  Rigidbody* body = Floating();
  body->SetDrag(5);
  body->SetVelocity({10, 0, 0});
  Steps(1);
  // 10 / 1.1 is about 9.09.
  EXPECT_NEAR(body->velocity().x, 10 / (1 + 0.02f * 5), 1e-4f);

  body->SetDrag(0);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body->SetUseGravity(true);
  // VelocityChange writes the velocity directly, so this checks that frozen axes are masked there
  // as well.
  body->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  const float y = body->position().y;
  Steps(10);
  // Gravity is on for all ten steps, yet the frozen height must not change even by rounding.
  EXPECT_EQ(body->position().y, y);
  EXPECT_EQ(body->angularVelocity(), Vector3::zero);

  body->SetConstraints(RigidbodyConstraints::None);
  body->SetMaxAngularVelocity(3);
  body->AddTorque({0, 0, 50}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 3, 1e-4f);
  body->SetAngularVelocity({0, 10, 0});
  // No step has run since the call, so the full 10 still counts: (0, 10, 0) × (1, 0, 0) = (0, 0,
  // -10).
  EXPECT_EQ(body->GetPointVelocity(body->position() + Vector3(1, 0, 0)), body->velocity() + Vector3(0, 0, -10));
  Steps(1);
  // The limit shortens the vector from 10 to 3 and keeps its axis.
  EXPECT_EQ(body->angularVelocity(), Vector3(0, 3, 0));
}

TEST_F(BodyTest, MovesHappenInTheNextStep) {
  Rigidbody* body = Floating();
  body->MovePosition({1, 2, 3});
  body->MoveRotation(Quaternion::Euler(0, 90, 0));
  // The target is only stored; the transform does not change before the step.
  EXPECT_EQ(body->position(), Vector3::zero);
  Steps(1);
  EXPECT_EQ(body->position(), Vector3(1, 2, 3));
  EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 90, 0));
  // A kinematic body travels there and carries the velocity of its move for that step.
  body->SetIsKinematic(true);
  body->MovePosition({2, 2, 3});
  Steps(1);
  EXPECT_EQ(body->position(), Vector3(2, 2, 3));
  // One unit in 0.02 s is 50 units per second.
  EXPECT_NEAR(body->velocity().x, 1 / 0.02f, 1e-2f);
  Steps(1);
  // With no new target the body stays put, so the velocity of the move must not linger.
  EXPECT_EQ(body->velocity(), Vector3::zero);
}

TEST_F(BodyTest, AKinematicBodyPushesADynamicOne) {
  Ground();
  BoxCollider* pusher = Box("pusher", {-3, 0.5f, 0});
  Rigidbody* kinematic = pusher->attachedRigidbody();
  kinematic->SetIsKinematic(true);
  BoxCollider* crate = Box("crate", {0, 0.5f, 0});
  // The pusher moves 1 m/s along x for four seconds.
  for (int step = 1; step <= 200; ++step) {
    // Each target is worked out from the step number, so rounding does not add up; step 200 gives
    // -3 + 4 = 1.
    kinematic->MovePosition({-3 + step * 0.02f, 0.5f, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-3f);
  // With boxes one unit wide, the pusher's face ends at 1.5 and the crate's centre near 2; 1.9
  // leaves room for slight overlap.
  EXPECT_GT(crate->transform()->position().x, 1.9f);  // pushed ahead of the pusher's face
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, TheCentreOfMassFollowsTheColliders) {
  GameObject* object = Make("body");
  Rigidbody* body = object->AddComponent<Rigidbody>();
  auto* heavy = object->AddComponent<BoxCollider>();
  heavy->SetCenter({1, 0, 0});
  EXPECT_EQ(body->centerOfMass(), Vector3::zero);  // found at the next step
  Steps(1);
  EXPECT_EQ(body->centerOfMass(), Vector3(1, 0, 0));
  body->SetCenterOfMass({0, -1, 0});
  EXPECT_EQ(body->centerOfMass(), Vector3(0, -1, 0));
  object->transform()->SetPosition({5, 5, 5});
  // Read from the transform, so the teleport counts without a step: (5, 5, 5) + (0, -1, 0).
  EXPECT_EQ(body->worldCenterOfMass(), Vector3(5, 4, 5));
  body->ResetCenterOfMass();
  // The reset only marks the compound for rebuilding, which this step does.
  Steps(1);
  EXPECT_EQ(body->centerOfMass(), Vector3(1, 0, 0));
}

TEST_F(BodyTest, GravityIsTheWorldsSetting) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Rigidbody* body = Ball("ball", {0, 0, 0})->attachedRigidbody();
  Physics::SetGravity({0, 0, 10});
  Steps(1);
  // 10 × 0.02 s = 0.2 after one step.
  EXPECT_NEAR(body->velocity().z, 0.2f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-6f);
  body->SetUseGravity(false);
  Steps(1);
  // With gravity off the speed already gained stays, but no more is added.
  EXPECT_NEAR(body->velocity().z, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace engine
