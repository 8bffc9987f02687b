#include <gtest/gtest.h>

#include <cmath>

#include "motion/character/character_motor_forward_walker.h"
#include "motion/tests/character_fixture.h"

namespace wx {
namespace {

using engine::Vector3;
using testing::ExpectVector;

class ForwardWalkerTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Ground();
    controller = Character();
    walker = controller->gameObject()->AddComponent<CharacterMotorForwardWalker>();
    Frames(3);
  }
  float HorizontalSpeed() const { return std::hypot(controller->SpeedX(), controller->SpeedZ()); }
  EnhancedCharacterController* controller = nullptr;
  CharacterMotorForwardWalker* walker = nullptr;
};

TEST_F(ForwardWalkerTest, FixedDirectionsSnapTheTargetToTheNearestCompassDirection) {
  walker->fixedDirectionsCount = 4;
  struct Case {
    Vector3 written;
    Vector3 stored;
  };
  const float r100 = 100 * engine::Mathf::Deg2Rad, r135 = 135 * engine::Mathf::Deg2Rad;
  for (const Case& c :
       {Case{{1, 0, 1}, {0, 0, 1}}, Case{{-1, 0, 1}, {0, 0, 1}}, Case{{std::sin(r135), 0, std::cos(r135)}, {0, 0, -1}},
        Case{{std::sin(r100), 0, std::cos(r100)}, {1, 0, 0}}, Case{{0, 1, 0}, {1, 0, 0}}}) {
    walker->SetTargetForward(c.written);
    ExpectVector(walker->TargetForward(), c.stored);
  }
  walker->SetForwardStrength(1.5f);
  EXPECT_EQ(walker->ForwardStrength(), 1);
  walker->SetForwardStrength(-1);
  EXPECT_EQ(walker->ForwardStrength(), 0);
}

TEST_F(ForwardWalkerTest, AThirtyDegreeTurnRunsAtAThirdOfTheWayFromTheSlowRateToTheFastOne) {
  const float r = 30 * engine::Mathf::Deg2Rad;
  walker->SetTargetForward({std::sin(r), 0, std::cos(r)});
  Tick(0.01f);
  EXPECT_NEAR(walker->SpeedTurningInfo().turnSpeed, 800 + 1000.f / 3, 1e-2f);
  EXPECT_NEAR(YawOf(walker->SpeedDir()), 11.3333f, 1e-3f);
  EXPECT_TRUE(walker->SpeedTurningInfo().IsTurning());
  EXPECT_FALSE(walker->IsBrakeTurning());
}

TEST_F(ForwardWalkerTest, ModifiersMultiplyInTurnAndAnEmptyListGivesTheBase) {
  PhysicsSettings settings;
  EXPECT_EQ(settings.ModifiedSpeed(), 5);
  settings.modifiers->push_back({.speedMultiplier = 0.5f});
  settings.modifiers->push_back({.speedMultiplier = 2});
  EXPECT_EQ(settings.ModifiedSpeed(), 5);
  settings.modifiers->back().groundAccelerationMultiplier = 3;
  EXPECT_EQ(settings.ModifiedGroundAcceleration(), 90);
  // A clone shares the list; Lerp leaves it alone.
  PhysicsSettings clone = settings.Clone();
  EXPECT_EQ(clone.modifiers, settings.modifiers);
  PhysicsSettings fast;
  fast.speed = 15;
  clone.Lerp(PhysicsSettings{}, fast, 0.5f);
  EXPECT_EQ(clone.speed, 10);
  EXPECT_EQ(clone.modifiers, settings.modifiers);
}

TEST_F(ForwardWalkerTest, WalkingGainsSpeedAtTheGroundAccelerationAndStopsAtOnce) {
  walker->SetTargetForward({1, 0, 0});
  // The facing turns first; a turn of 90 degrees does not brake.
  walker->SetForwardStrength(1);
  Tick(0.02f);
  EXPECT_FALSE(walker->IsBrakeTurning());
  for (int i = 0; i < 30; ++i) {
    walker->SetTargetForward({1, 0, 0});
    walker->SetForwardStrength(1);
    Tick(0.02f);
  }
  EXPECT_NEAR(HorizontalSpeed(), 5, 1e-3f);
  EXPECT_GT(controller->transform()->position().x, 1);
  walker->SetForwardStrength(0);
  Tick(0.02f);
  EXPECT_EQ(HorizontalSpeed(), 0);
}

TEST_F(ForwardWalkerTest, ABrakeTurnOnTheGroundStopsTheCharacterInTheSameStep) {
  for (int i = 0; i < 20; ++i) {
    walker->SetForwardStrength(1);
    Tick(0.02f);
  }
  ASSERT_GT(HorizontalSpeed(), 4);
  walker->SetTargetForward({0, 0, -1});
  walker->SetForwardStrength(1);
  Tick(0.02f);
  EXPECT_TRUE(walker->IsBrakeTurning());
  EXPECT_EQ(HorizontalSpeed(), 0);
}

TEST_F(ForwardWalkerTest, AWallTakesTheSpeedThatGoesIntoIt) {
  Block("Wall", {0, 1, 3}, {10, 2, 1});
  for (int i = 0; i < 60; ++i) {
    walker->SetForwardStrength(1);
    Tick(0.02f);
  }
  EXPECT_LT(controller->transform()->position().z, 2.5f - 0.5f);
  EXPECT_NEAR(controller->SpeedZ(), 0, 1e-3f);
}

}  // namespace
}  // namespace wx
