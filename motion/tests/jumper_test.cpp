#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "motion/character/character_motor_ground_clamp.h"
#include "motion/character/character_motor_jumper.h"
#include "motion/character/character_motor_slope_slider.h"
#include "motion/tests/character_fixture.h"

namespace wx {
namespace {

using engine::Vector3;

class JumperTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    ground = Ground();
    engine::GameObject* body = Body();
    // Before the controller: its correction goes into the same frame's move.
    jumper = body->AddComponent<CharacterMotorJumper>();
    controller = body->AddComponent<EnhancedCharacterController>();
    Frames(5, 0.01f);
  }
  // The highest the feet rise above where they stood, over the frames.
  float Peak(int frames, bool hold) {
    const float start = controller->transform()->position().y;
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
      jumper->SetIsHoldingJump(hold);
      Tick(0.01f);
      peak = std::max(peak, controller->transform()->position().y - start);
    }
    return peak;
  }
  engine::BoxCollider* ground = nullptr;
  CharacterMotorJumper* jumper = nullptr;
  EnhancedCharacterController* controller = nullptr;
};

TEST_F(JumperTest, TheJumpQuantitiesFollowFromTheHeightsAndTheGravity) {
  struct Case {
    const char* name;
    float value;
    float expected;
  };
  for (const Case& c :
       {Case{"V0", jumper->JumpStartSpeedForMinHeight(), 6.9282f}, Case{"a", jumper->JumpFloatAcceleration(), 13.280f},
        Case{"time to the top", jumper->TimeToReachMaxJumpHeight(), 0.8334f},
        Case{"time to the minimum", jumper->TimeToReachMinHeight(), 0.3464f}})
    EXPECT_NEAR(c.value, c.expected, 1e-3f) << c.name;
}

TEST_F(JumperTest, AHeldJumpPeaksAtTheMaximumHeightAndATapNearTheMinimum) {
  ASSERT_TRUE(controller->IsGrounded());
  jumper->Jump();
  EXPECT_TRUE(jumper->IsJumping());
  EXPECT_NEAR(Peak(110, true), 2.4f, 0.03f);
  Frames(100, 0.01f);
  EXPECT_FALSE(jumper->IsJumping());
  jumper->Jump();
  EXPECT_NEAR(Peak(100, false), 1.2f, 0.08f);
}

TEST_F(JumperTest, AJumpMayStartShortlyAfterLeavingTheGround) {
  ground->gameObject()->SetActive(false);
  Tick(0.02f);
  ASSERT_FALSE(controller->IsGrounded());
  struct Case {
    int frames;  // of 0.02 s since the ground went
    bool can;
    std::string reason;
  };
  int elapsed = 0;
  for (const Case& c : {Case{5, true, ""}, Case{10, false, "In the Air. LeaveGroundTime Elapsed: 0.200"}}) {
    Frames(c.frames - elapsed);
    elapsed = c.frames;
    std::string reason = "stale";
    EXPECT_EQ(jumper->CanJump(reason), c.can) << c.frames;
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(JumperTest, BumpingTheHeadEndsTheFloat) {
  Block("Ceiling", {0, 3.2f, 0}, {4, 0.2f, 4});
  int floatEnds = 0;
  struct Counter : engine::Behaviour {
    int* count = nullptr;
    void Ended(CharacterMotorJumper*) { ++*count; }
  };
  auto* counter = controller->gameObject()->AddComponent<Counter>();
  counter->count = &floatEnds;
  jumper->JumpFloatingEnded.Add(counter, &Counter::Ended);
  jumper->Jump();
  Peak(40, true);
  EXPECT_EQ(floatEnds, 1);
  EXPECT_FALSE(jumper->IsJumpFloating());
  EXPECT_LT(controller->transform()->position().y, 1.2f);
}

class SlopeSliderTest : public testing::CharacterTest {};

// The slide keeps its own velocity's part along the slope from step to step, so that it gains
// speed at the slope's acceleration until the cap.
TEST_F(SlopeSliderTest, OnFiftyDegreeGroundTheSlideGainsItsAccelerationUpToTheCap) {
  Ground();
  // A ramp rising toward +x; the character stands on its middle.
  Block("Ramp", {0, 3, 0}, {12, 0.4f, 6}, 50);
  const float r = 50 * engine::Mathf::Deg2Rad;
  const Vector3 surface = Vector3(0, 3, 0) + Vector3(-std::sin(r), std::cos(r), 0) * 0.2f;
  EnhancedCharacterController* controller =
      Character(surface + Vector3(-std::sin(r), std::cos(r), 0) * 0.5f - Vector3(0, 0.5f, 0) + Vector3(0, 0.1f, 0));
  auto* slider = controller->gameObject()->AddComponent<CharacterMotorSlopeSlider>();
  Frames(3);
  ASSERT_TRUE(controller->IsGrounded());
  ASSERT_NEAR(controller->GroundSlopeAngle(), 50, 0.5f);
  const float before = slider->SlopeSlideVelocity().magnitude();
  Frames(10);
  ASSERT_TRUE(slider->IsSliding());
  EXPECT_NEAR(slider->SlopeSlideVelocity().magnitude() - before, 20 * std::sin(r) * 0.2f * 0.2f, 0.05f);
  Frames(100);
  if (slider->IsSliding()) {
    EXPECT_LE(slider->SlopeSlideVelocity().magnitude(), 3 + 1e-3f);
  }
}

TEST_F(SlopeSliderTest, LevelGroundOrARisingCharacterGetsNoClampAndNoSlide) {
  Ground();
  engine::GameObject* body = Body();
  auto* controller = body->AddComponent<EnhancedCharacterController>();
  body->AddComponent<CharacterMotorGroundClamp>();
  auto* slider = body->AddComponent<CharacterMotorSlopeSlider>();
  Frames(5);
  const float y = body->transform()->position().y;
  Frames(5);
  EXPECT_NEAR(body->transform()->position().y, y, 1e-4f);
  EXPECT_FALSE(slider->IsSliding());
  EXPECT_TRUE(controller->IsGrounded());
}

}  // namespace
}  // namespace wx
