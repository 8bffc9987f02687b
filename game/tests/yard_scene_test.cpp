#include "game/yard_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "game/game_content.h"
#include "motion/character/character_motor_moving_platformer.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx {
namespace {

using engine::KeyCode;

class YardSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterGameContent(world());
    ASSERT_TRUE(world().scenes().LoadScene(std::string(kYardScene)).ok());
    Tick(1.f / 60);
    character = world().Find("Character")->GetComponent<EnhancedCharacterController>();
    ASSERT_NE(character, nullptr);
  }
  // The key held for that long; the highest the feet rose on the way.
  float Hold(KeyCode key, float seconds) {
    world().input().PressKey(key);
    float highest = Y();
    for (float t = 0; t < seconds; t += 1.f / 60) {
      Tick(1.f / 60);
      highest = std::max(highest, Y());
    }
    world().input().ReleaseKey(key);
    Tick(1.f / 60);
    return highest;
  }
  float X() const { return character->transform()->position().x; }
  float Y() const { return character->transform()->position().y; }
  float CrateX() { return world().Find("Crate")->transform()->position().x; }
  EnhancedCharacterController* character = nullptr;
};

TEST_F(YardSceneTest, TheCharacterPushesTheCrateAndWalksUpTheSlopeOntoTheLedge) {
  Hold(KeyCode::None, 0.5f);
  EXPECT_TRUE(character->IsGroundedAndCanStand());
  EXPECT_NEAR(Y(), character->SkinWidth(), 0.01f);
  const float crate = CrateX();
  Hold(KeyCode::LeftArrow, 2.5f);
  EXPECT_LT(CrateX(), crate - 0.8f);
  EXPECT_LT(X(), CrateX() + 1.2f);
  // Up the slope (25 degrees) onto the ledge 2.5 high.
  const float highest = Hold(KeyCode::RightArrow, 5);
  EXPECT_GT(highest, 2.4f);
  EXPECT_GT(X(), 8);
}

TEST_F(YardSceneTest, TheSlopeTooSteepIsNotClimbed) {
  character->TeleportTo({28.5f, 0.1f, 0});
  const float highest = Hold(KeyCode::RightArrow, 3);
  EXPECT_LT(highest, 1.5f);
  EXPECT_LT(X(), 31.5f);
}

TEST_F(YardSceneTest, ThePlatformCarriesTheCharacterStandingOnIt) {
  engine::Transform* platform = world().Find("Platform")->transform();
  character->TeleportTo(platform->position() + engine::Vector3(0, 0.3f, 0));
  Hold(KeyCode::None, 0.3f);
  auto* platformer = character->GetComponent<CharacterMotorMovingPlatformer>();
  ASSERT_TRUE(platformer->IsOnMovingPlatform());
  const float offset = X() - platform->position().x;
  const float start = platform->position().x;
  Hold(KeyCode::None, 3);
  EXPECT_GT(platform->position().x, start + 1);
  EXPECT_NEAR(X() - platform->position().x, offset, 0.05f);
  EXPECT_TRUE(platformer->IsOnMovingPlatform());
}

}  // namespace
}  // namespace wx
