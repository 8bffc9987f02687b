/*
 * Checks components that move, turn or copy an object steadily, and one that exposes a
 * constraint's values to scene events. What matters throughout is which clock drives the change:
 * plain objects move with the frame, objects with a body on physics steps, and a rotation that
 * ignores the time scale follows real time. The tests therefore choose frame lengths around the
 * fixed step, or replace the real-time source with a number they advance by hand.
 */
#include "motion/movement/constant_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constraint.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::Vector3;

class ConstantMotionTest : public engine::testing::EngineTest {
 protected:
  // A floating unit ball.
  engine::Rigidbody* Body(engine::GameObject* object) {
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::SphereCollider>();
    return body;
  }
};

TEST_F(ConstantMotionTest, ALocalVelocityIsCarriedByTheComponentsOwnScale) {
  struct Case {
    bool isLocal, inverse;
    float distance;
  };
  // The default velocity covers one unit per second along z. In local space the mover's scale of 2
  // doubles it, in world space the scale has no effect, and inverse flips the sign.
  const Case cases[] = {{true, false, 2}, {false, false, 1}, {true, true, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "local " << c.isLocal << ", inverse " << c.inverse);
    engine::GameObject* mover = Make("mover");
    mover->transform()->SetLocalScale({2, 2, 2});
    auto* velocity = mover->AddComponent<ConstantVelocity>();
    velocity->isLocal = c.isLocal;
    velocity->inverse = c.inverse;
    RunFor(1);
    EXPECT_NEAR(mover->transform()->position().z, c.distance, 1e-3);
    engine::DestroyImmediate(mover);
  }
}

TEST_F(ConstantMotionTest, ABodyIsMovedOnlyOnPhysicsSteps) {
  world().time().SetFixedDeltaTime(0.02f);
  engine::GameObject* mover = Make("mover");
  Body(mover);
  mover->AddComponent<ConstantVelocity>()->isLocal = false;
  // A frame too short for a physics step moves nothing.
  Tick(0.01f);
  EXPECT_EQ(mover->transform()->position(), Vector3::zero);
  // This frame completes the first step of 0.02 s and the next one makes a second: two steps at
  // one unit per second give 0.04.
  Tick(0.01f);
  Tick(0.02f);
  EXPECT_NEAR(mover->transform()->position().z, 0.04f, 1e-4);
}

TEST_F(ConstantMotionTest, ACopyWithABodyTakesTheScaleEveryFrameAndThePoseOnPhysicsSteps) {
  world().time().SetFixedDeltaTime(0.02f);
  engine::GameObject* target = Make("target");
  target->transform()->SetPosition({1, 0, 0});
  target->transform()->SetLocalScale({3, 3, 3});
  engine::GameObject* copy = Make("copy");
  Body(copy);
  auto* values = copy->AddComponent<CopyTransformValues>();
  values->target = target->transform();
  values->copyScale = true;
  // Half a physics step: the scale is already copied while the position still waits. The next half
  // completes the step and brings the pose.
  Tick(0.01f);
  EXPECT_EQ(copy->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(copy->transform()->position(), Vector3::zero);
  Tick(0.01f);
  EXPECT_LT((copy->transform()->position() - Vector3(1, 0, 0)).magnitude(), 1e-4f);
}

TEST_F(ConstantMotionTest, AZeroAccelerationNeedsNoBody) {
  engine::GameObject* object = Make("still");
  object->AddComponent<ConstantAcceleration>();
  RunFor(0.5f);
  EXPECT_EQ(object->transform()->position(), Vector3::zero);
  // An empty log shows that the missing body is not even reported when there is nothing to apply.
  EXPECT_TRUE(logs().entries().empty());
}

TEST_F(ConstantMotionTest, OneSourceAtFullWeightClearsTheOthers) {
  engine::GameObject* object = Make("constrained");
  auto* constraint = object->AddComponent<engine::PositionConstraint>();
  for (int i = 0; i < 3; ++i) constraint->AddSource({Make("source")->transform(), 0.5f});
  auto* exposure = object->AddComponent<ConstraintPropertyExposure>();
  exposure->constraintBehaviour = constraint;
  struct Case {
    float index;
    float weights[3];
  };
  // An index beyond the sources changes nothing; a float index is truncated.
  const Case cases[] = {{1, {0, 1, 0}}, {3, {0, 1, 0}}, {2.9f, {0, 0, 1}}, {-1, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    exposure->MaxSourceWeightAndClearOthers(c.index);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(constraint->GetSource(i).weight, c.weights[i]) << i;
  }
  exposure->SetPositionOffsetY(2);
  EXPECT_EQ(constraint->translationOffset, Vector3(0, 2, 0));
}

class ConstantRotationTest : public engine::testing::EngineTest {
 protected:
  ConstantRotationTest() {
    // Tick advances game time but not this clock, so a test can move the two apart.
    world().time().SetRealtimeSource([this] { return realNow; });
  }
  float Yaw(engine::GameObject* o) const { return o->transform()->localEulerAngles().y; }
  double realNow = 100;
};

TEST_F(ConstantRotationTest, RealTimeIsCountedFromTheStartAndFromEachEnable) {
  engine::GameObject* spinner = Make("spinner");
  auto* rotation = spinner->AddComponent<ConstantRotation>();
  rotation->ignoreTimeScale = true;
  // A hundred seconds ran before the start: none of them count.
  Tick(0.5f);
  EXPECT_NEAR(Yaw(spinner), 0, 1e-2);
  realNow += 0.5;
  // Half a real second at the default 30 degrees per second gives 15.
  Tick(0.5f);
  EXPECT_NEAR(Yaw(spinner), 15, 1e-2);

  rotation->SetEnabled(false);
  // These ten seconds pass while the component is off. Counting them would add 300 degrees; just
  // the one second after enabling counts, so 15 + 30 = 45.
  realNow += 10;
  Tick(0.1f);
  rotation->SetEnabled(true);
  realNow += 1;
  Tick(0.1f);
  EXPECT_NEAR(Yaw(spinner), 45, 1e-2);
}

TEST_F(ConstantRotationTest, ARandomStartTurnsByWholeDegrees) {
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* spinner = Make("spinner");
    auto* rotation = spinner->AddComponent<ConstantRotation>();
    rotation->randomInitialRotation = true;
    // Without speed, the yaw read below is the random start alone.
    rotation->rotationSpeed = 0;
    Tick(0.1f);
    const float yaw = Yaw(spinner);
    EXPECT_NEAR(yaw, std::round(yaw), 1e-2) << yaw;
  }
}

}  // namespace
}  // namespace wx
