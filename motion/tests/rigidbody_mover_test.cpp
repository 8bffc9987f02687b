#include "motion/physics/rigidbody_mover.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "framework/numbers/float_behaviour.h"
#include "motion/physics/rigidbody_follow.h"

namespace wx {
namespace {

using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

class RigidbodyMoverTest : public engine::testing::EngineTest {
 protected:
  // A body (a unit ball) with a mover, floating at the origin unless gravity is wanted.
  RigidbodyMover* Mover(bool kinematic = false, bool gravity = false) {
    engine::GameObject* object = Make("mover");
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    object->AddComponent<engine::SphereCollider>();
    return object->AddComponent<RigidbodyMover>();
  }
  // One frame of one physics step.
  void Step() { Tick(0.02f); }
};

TEST_F(RigidbodyMoverTest, TheSecondMoveBeforeAStepIsMeasuredFromTheUnmovedBody) {
  RigidbodyMover* mover = Mover();
  Rigidbody* body = mover->MyRigidbody();
  mover->MovePosition({1, 0, 0});
  mover->MovePosition({0, 2, 0});
  EXPECT_EQ(mover->LastMoveDeltaPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(body->velocity(), Vector3(0, 2, 0) / 0.02f);
  EXPECT_EQ(mover->LastMoveVelocity(), Vector3(0, 100, 0));
  EXPECT_EQ(mover->GetLastMovePointVelocity(body->position()), mover->LastMoveVelocity());
  Step();
  EXPECT_EQ(body->position(), Vector3(0, 2, 0));
}

TEST_F(RigidbodyMoverTest, ADynamicBodyCarriesNoVelocityFromOneStepToTheNext) {
  RigidbodyMover* mover = Mover(false, true);
  Rigidbody* body = mover->MyRigidbody();
  const struct {
    bool move;
    bool turn;
  } frames[] = {{true, true}, {false, false}, {true, false}, {false, true}, {false, false}};
  float x = 0;
  for (const auto& frame : frames) {
    if (frame.move) mover->MovePosition(body->position() + Vector3(x += 0.1f, 0, 0));
    if (frame.turn) mover->MoveRotation(body->rotation() * Quaternion::Euler(0, 5, 0));
    Step();
    EXPECT_EQ(body->velocity(), Vector3::zero) << frame.move << frame.turn;
    EXPECT_EQ(body->angularVelocity(), Vector3::zero) << frame.move << frame.turn;
  }
  // It moved where it was sent (and by a step of gravity once or twice), then stood.
  EXPECT_NEAR(body->position().x, 0.1f + 0.2f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 10, 0)), 0, 0.01f);
}

TEST_F(RigidbodyMoverTest, AFrameWithoutAMoveClearsTheDeltasButKeepsTheAngularVelocity) {
  RigidbodyMover* mover = Mover();
  mover->MovePosition({0.5f, 0, 0});
  mover->MoveRotation(Quaternion::Euler(0, 90, 0));
  const Vector3 turning = mover->LastMoveAngularVelocity();
  EXPECT_NEAR(turning.y, 1.5707964f / 0.02f, 0.01f);
  // The frame of the move keeps its deltas through its late update.
  Step();
  EXPECT_EQ(mover->LastMoveDeltaPosition(), Vector3(0.5f, 0, 0));
  EXPECT_EQ(mover->LastMoveDeltaRotation(), Quaternion::Euler(0, 90, 0));
  // The next frame has no move.
  Step();
  EXPECT_EQ(mover->LastMoveDeltaPosition(), Vector3::zero);
  EXPECT_EQ(mover->LastMoveDeltaRotation(), Quaternion::identity);
  EXPECT_EQ(mover->LastMoveAngularVelocity(), turning);
}

TEST_F(RigidbodyMoverTest, AKinematicBodyIsCarriedByTheKinematicMove) {
  RigidbodyMover* mover = Mover(true);
  Rigidbody* body = mover->MyRigidbody();
  mover->MovePosition({3, 0, 0});
  mover->MoveRotation(Quaternion::Euler(90, 0, 0));
  EXPECT_EQ(body->position(), Vector3::zero);
  EXPECT_EQ(mover->LastMoveAngularVelocity(), Vector3::zero);  // only set for a dynamic body
  Step();
  EXPECT_EQ(body->position(), Vector3(3, 0, 0));
  EXPECT_EQ(body->rotation(), Quaternion::Euler(90, 0, 0));
  // Its own velocity of the step stays: only dynamic bodies are cleared.
  EXPECT_NEAR(body->velocity().x, 3 / 0.02f, 0.1f);
}

class RigidbodyFollowTest : public RigidbodyMoverTest {
 protected:
  RigidbodyFollow* Follower(Vector3 targetAt) {
    engine::GameObject* object = Make("follower");
    object->AddComponent<Rigidbody>()->SetUseGravity(false);
    object->AddComponent<engine::SphereCollider>();
    engine::GameObject* goal = Make("goal");
    goal->transform()->SetPosition(targetAt);
    auto* follow = object->AddComponent<RigidbodyFollow>();
    follow->target = goal->transform();
    return follow;
  }
};

TEST_F(RigidbodyFollowTest, AtFullStrengthTheBodyIsKinematicAndMovedByKinematicMoves) {
  RigidbodyFollow* follow = Follower({1, 0, 0});
  Rigidbody* body = follow->MyRigidbody();
  EXPECT_FALSE(body->isKinematic());
  Step();  // the frame it starts in
  Step();
  EXPECT_TRUE(body->isKinematic());
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_NEAR(body->position().x, 1, 0.01f);
  EXPECT_EQ(follow->lastAcceleration.y, 0);
  // The maximum angular velocity follows the rotation's speed, and goes back when disabled.
  EXPECT_NEAR(body->maxAngularVelocity(), 7, 1e-4f);  // 180 degrees a second is less than 7
  follow->rotationMaxSpeed = 720;
  Step();
  EXPECT_NEAR(body->maxAngularVelocity(), 720 * 3.14159265f / 180, 1e-4f);
  follow->SetEnabled(false);
  EXPECT_EQ(body->maxAngularVelocity(), engine::Physics::defaultMaxAngularSpeed());
}

TEST_F(RigidbodyFollowTest, NoStrengthResetsTheSmoothingAndPullsNothing) {
  RigidbodyFollow* follow = Follower({5, 0, 0});
  follow->strengthScale.AddNumber(0.f);
  follow->supplementStrength = 1;
  follow->maxSupplementAcceleration = 100;
  Rigidbody* body = follow->MyRigidbody();
  body->SetVelocity({0, 0, 1});
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(body->isKinematic());
  // Reset to the body before each step, which then moved it one step on.
  EXPECT_EQ(body->position() - follow->smoothPosition.Value(), Vector3(0, 0, 0.02f));
  EXPECT_EQ(follow->smoothPosition.ValueChangeVelocity(), Vector3::zero);
  EXPECT_EQ(follow->LastAngularVelocity(), Vector3::zero);
  EXPECT_EQ(follow->lastSupplementAcceleration, Vector3::zero);
  EXPECT_EQ(body->velocity(), Vector3(0, 0, 1));  // only its own motion
}

TEST_F(RigidbodyFollowTest, BelowFullStrengthTheBodyIsPulledAndTheSupplementIsBounded) {
  const struct {
    const char* name;
    float maxSupplement;
    bool supplementExpected;
  } cases[] = {{"no bound: no supplement", 0, false}, {"bound of 50", 50, true}};
  for (const auto& c : cases) {
    RigidbodyFollow* follow = Follower({2, 0, 0});
    follow->strengthScale.AddNumber(0.5f);
    follow->supplementStrength = 1;
    follow->maxSupplementAcceleration = c.maxSupplement;
    follow->followRotation = false;
    Rigidbody* body = follow->MyRigidbody();
    body->SetUseGravity(true);  // the step leaves the velocity wrong
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(body->isKinematic()) << c.name;
    EXPECT_GT(body->velocity().x, 0) << c.name;
    EXPECT_LE(follow->lastSupplementAcceleration.magnitude(), c.maxSupplement + 1e-3f) << c.name;
    EXPECT_EQ(follow->lastSupplementAcceleration != Vector3::zero, c.supplementExpected) << c.name;
    DestroyImmediate(follow->gameObject());
  }
}

TEST_F(RigidbodyFollowTest, AnIgnoreAxisRemovesTheSupplementAlongItOnly) {
  RigidbodyFollow* follow = Follower({0, 0, 0});
  const struct {
    Vector3 acceleration;
    Vector3 axis;
    Vector3 kept;
  } cases[] = {
      {{1, 5, 0}, {0, 1, 0}, {1, 0, 0}},      // up along an upward axis: gone
      {{1, -5, 0}, {0, 1, 0}, {1, -5, 0}},    // down: kept
      {{1, 5, 0}, {0, 0.5f, 0}, {1, 2.5f, 0}},  // half strength: half of it
      {{1, 5, 0}, {0, 3, 0}, {1, 0, 0}},      // beyond full strength: all of it
      {{1, 5, 0}, {0, 0, 0}, {1, 5, 0}},      // no axis
  };
  for (const auto& c : cases)
    EXPECT_EQ(follow->IgnoreSupplementAccelerationOnWorldAxis(c.acceleration, c.axis), c.kept) << c.acceleration;
}

TEST_F(RigidbodyFollowTest, FollowInstantlyJumpsToTheTargetAtRest) {
  RigidbodyFollow* follow = Follower({4, 1, 0});
  follow->myOrigin = {0, 1, 0};
  follow->target->SetRotation(Quaternion::Euler(0, 30, 0));
  Rigidbody* body = follow->MyRigidbody();
  body->SetVelocity({3, 0, 0});
  follow->FollowInstantly();
  EXPECT_EQ(body->position(), Vector3(4, 0, 0));  // its origin, one above it, on the target
  EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(body->velocity(), Vector3::zero);
  EXPECT_EQ(follow->lastTargetVelocity, Vector3::zero);
}

}  // namespace
}  // namespace wx
