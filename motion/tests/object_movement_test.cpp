#include "motion/movement/object_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "motion/movement/object_movement_applier.h"
#include "motion/physics/rigidbody_mover.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::Vector3;

class ObjectMovementTest : public engine::testing::EngineTest {
 protected:
  // A loop with the defaults (speed 2, acceleration 4, waits of 1 s) from the origin to (4, 0, 0).
  ObjectMovementTargetLoop* Loop(GameObject* mover, float distance = 4) {
    GameObject* from = Make("from");
    GameObject* to = Make("to");
    to->transform()->SetPosition({distance, 0, 0});
    auto* loop = mover->AddComponent<ObjectMovementTargetLoop>();
    loop->origin.transform = from->transform();
    loop->target.transform = to->transform();
    return loop;
  }
};

TEST_F(ObjectMovementTest, TheLoopWaitsTravelsAndComesBackInSixSeconds) {
  ObjectMovementTargetLoop* loop = Loop(Make("platform"));
  EXPECT_EQ(loop->MoveTime(), 2);
  const struct {
    float time;
    float x;
    bool moving;
  } cases[] = {
      {0, 0, false}, {1, 0, false},    {1.25f, 0.125f, true}, {2, 2, true},
      {3, 4, true},  {3.5f, 4, false}, {4, 4, false},         {4.25f, 3.875f, true},
      {5, 2, true},  {6, 0, false},    {7.25f, 0.125f, true}, {-1, 2, true},  // a cycle later, and one before the start
  };
  for (const auto& c : cases) {
    const ObjectMovement::MovementData data = loop->GetMovementDataAtTime(c.time);
    EXPECT_NEAR(data.position.x, c.x, 1e-4f) << c.time;
    EXPECT_EQ(data.isMoving, c.moving) << c.time;
    EXPECT_FALSE(data.isCompleted);
  }
}

TEST_F(ObjectMovementTest, ALegNeverJumpsInSpeed) {
  // The cruise speed is the trapezoid's that fits the leg's time; a leg too short for the
  // acceleration is a triangle. The speed between samples never changes by more than the
  // acceleration allows (a triangle's own rate for the short leg).
  const struct {
    const char* name;
    float distance, legTime, acceleration;
    float topSpeed;
  } cases[] = {
      {"long leg: a trapezoid", 10, 5, 4, (20 - std::sqrt(240.f)) / 2},
      {"the defaults: the trapezoid meets in the middle", 4, 2, 4, 4},
      {"short leg: a triangle", 1, 0.5f, 4, 4},
      {"no acceleration: an even speed", 3, 1.5f, 0, 2},
  };
  for (const auto& c : cases) {
    const int n = 1000;
    const float dt = c.legTime / n;
    float top = 0, previous = 0;
    float rate = 0;
    for (int i = 1; i <= n; ++i) {
      const float a = ObjectMovementTargetLoop::LegDistance(dt * (i - 1), c.distance, c.legTime, c.acceleration);
      const float b = ObjectMovementTargetLoop::LegDistance(dt * i, c.distance, c.legTime, c.acceleration);
      const float v = (b - a) / dt;
      if (i > 1) rate = std::max(rate, std::fabs(v - previous) / dt);
      previous = v;
      top = std::max(top, v);
    }
    EXPECT_NEAR(ObjectMovementTargetLoop::LegDistance(c.legTime, c.distance, c.legTime, c.acceleration), c.distance,
                1e-4f)
        << c.name;
    EXPECT_NEAR(top, c.topSpeed, 0.02f) << c.name;
    const float allowed = c.acceleration > 0 ? std::max(c.acceleration, 4 * c.distance / (c.legTime * c.legTime)) : 0;
    EXPECT_LE(rate, allowed * 1.05f + 0.5f) << c.name;
  }
}

TEST_F(ObjectMovementTest, WaypointsAtOnePlaceOrNoSpeedStayAtTheOrigin) {
  ObjectMovementTargetLoop* loop = Loop(Make("platform"), 0);
  EXPECT_EQ(loop->Direction(), Vector3::zero);
  for (float t : {0.f, 0.5f, 1.5f, 3.f}) EXPECT_EQ(loop->GetMovementDataAtTime(t).position, Vector3::zero) << t;
  ObjectMovementTargetLoop* stuck = Loop(Make("stuck"));
  stuck->SetSpeed(0);
  for (float t : {0.f, 2.f, 5.f}) EXPECT_EQ(stuck->GetMovementDataAtTime(t).position, Vector3::zero) << t;
}

TEST_F(ObjectMovementTest, AppliersStartingThreeSecondsApartMoveInOppositePhase) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  Loop(a);
  Loop(b);
  auto* first = a->AddComponent<ObjectMovementApplier>();
  auto* second = b->AddComponent<ObjectMovementApplier>();
  second->SetForwardTime(3);
  std::vector<std::string> heard;
  first->onMoveStart.AddListener([&] { heard.push_back("start"); });
  first->onMoveStop.AddListener([&] { heard.push_back("stop"); });
  for (int frame = 0; frame < 600; ++frame) {
    Tick(0.02f);
    const float x = a->transform()->position().x;
    EXPECT_NEAR(b->transform()->position().x, 4 - x, 1e-3f) << frame;
  }
  // Twelve seconds: two cycles, a start and a stop for each leg.
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "stop", "start", "stop", "start", "stop", "start", "stop"}));
}

TEST_F(ObjectMovementTest, AnApplierOnABodyMovesItThroughTheMoverOnPhysicsSteps) {
  GameObject* platform = Make("platform");
  auto* body = platform->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  platform->AddComponent<engine::BoxCollider>();
  Loop(platform);
  auto* applier = platform->AddComponent<ObjectMovementApplier>();
  applier->SetForwardTime(1.25f);
  Tick(0.02f);
  ASSERT_NE(platform->GetComponent<RigidbodyMover>(), nullptr);
  // A frame without a physics step leaves it where it is.
  const float x = platform->transform()->position().x;
  Tick(0.001f);
  EXPECT_EQ(platform->transform()->position().x, x);
  RunFor(1, 0.02f);
  // Fifty steps, each moving it to where the movement is at the step's time.
  EXPECT_NEAR(applier->CurrentTime(), 2.25f, 1e-4f);
  EXPECT_NEAR(platform->transform()->position().x,
              platform->GetComponent<ObjectMovementTargetLoop>()->GetMovementDataAtTime(2.25f).position.x, 1e-4f);
  EXPECT_EQ(body->velocity(), Vector3::zero);  // the mover took the step's velocity away
}

}  // namespace
}  // namespace wx
