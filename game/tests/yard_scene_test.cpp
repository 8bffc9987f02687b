#include "game/yard_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "debug/tools/editor_tools.h"
#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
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
  // Frames of a sixtieth of a second; the highest the feet rose in them.
  float Frames(int count) {
    float highest = Y();
    for (int i = 0; i < count; ++i) {
      Tick(1.f / 60);
      highest = std::max(highest, Y());
    }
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

TEST_F(YardSceneTest, TheGustBlowsTheCharacterOutOfTheCornerByTheWall) {
  character->TeleportTo({-12.5f, 0.1f, 0});
  Hold(KeyCode::None, 2.5f);
  EXPECT_GT(X(), -10.f) << "blown out of the gust's box toward the start";
}

TEST_F(YardSceneTest, TheBallRollsAwayWhereTheCharacterPushesIt) {
  engine::Transform* ball = world().Find("Ball")->transform();
  character->TeleportTo({8.9f, 2.6f, 0});
  Hold(KeyCode::None, 0.3f);
  const float start = ball->position().x;
  Hold(KeyCode::RightArrow, 0.8f);
  EXPECT_GT(ball->position().x, start + 0.5f);
}

TEST_F(YardSceneTest, TheBoulderPushesAsideWhoeverStandsBelowTheSteepSlope) {
  character->TeleportTo({29.3f, 0.1f, 0});
  Hold(KeyCode::None, 0.3f);
  // Between its moves the character stands where loose bodies pass it to meet its companion.
  EXPECT_EQ(character->gameObject()->layer(), 14);
  const float start = X();
  world().Find("Boulder")->GetComponent<YardBoulder>()->Release();
  Hold(KeyCode::None, 3);
  EXPECT_LT(X(), start - 0.3f);
}

TEST_F(YardSceneTest, TouchesWalkJumpAndZoom) {
  engine::InputDevices& input = world().input();
  Frames(30);
  // A finger on the left, dragged to the right: the character walks right, the stick drawn under it.
  const auto* ring = static_cast<engine::RectTransform*>(world().Find("Stick")->transform());
  const engine::Vector2 resting = ring->anchoredPosition();
  const float start = X();
  input.BeginTouch(0, {300, 300});
  Frames(1);
  input.MoveTouch(0, {380, 300});
  Frames(40);
  EXPECT_GT(X(), start + 0.5f);
  EXPECT_NE(ring->anchoredPosition(), resting) << "the stick sits where the finger landed";
  input.EndTouch(0);
  Frames(30);
  // A tap on the right jumps.
  const float ground = Y();
  input.BeginTouch(1, {1500, 500});
  Frames(1);
  input.EndTouch(1);
  EXPECT_GT(Frames(40), ground + 0.5f);
  Frames(60);
  // Two fingers spreading bring the camera closer.
  auto* lens = world().Find("Main Camera")->GetComponent<engine::Camera>();
  const float size = lens->orthographicSize();
  input.BeginTouch(2, {900, 500});
  input.BeginTouch(3, {1000, 500});
  Frames(1);
  for (int i = 1; i <= 20; ++i) {
    input.MoveTouch(2, {900.f - 10 * i, 500});
    input.MoveTouch(3, {1000.f + 10 * i, 500});
    Frames(1);
  }
  input.EndTouch(2);
  input.EndTouch(3);
  Frames(1);
  EXPECT_LT(lens->orthographicSize(), size);
}

TEST_F(YardSceneTest, AFingerHeldStillOnTheRightJumpsHigherThanATapAndADragThereLooksAlongTheYard) {
  engine::InputDevices& input = world().input();
  Frames(30);
  const float ground = Y();
  input.BeginTouch(0, {1500, 500});
  Frames(1);
  input.EndTouch(0);
  const float tapped = Frames(80) - ground;
  EXPECT_GT(tapped, 0.3f);
  // Held still: the jump starts once the hold is recognized and is held as long as the finger.
  input.BeginTouch(1, {1500, 500});
  const float held = Frames(60) - ground;
  input.EndTouch(1);
  Frames(60);
  EXPECT_GT(held, tapped + 0.2f);

  // A slow drag to the left shows more of the yard to the right, within reach; let go, the view
  // comes back to the character.
  engine::Transform* camera = world().Find("Main Camera")->transform();
  const float before = camera->position().x - X();
  input.BeginTouch(2, {1500, 500});
  Frames(1);
  for (int i = 1; i <= 30; ++i) {
    input.MoveTouch(2, {1500.f - 6 * i, 500});
    Frames(1);
  }
  const float looked = camera->position().x - X();
  input.EndTouch(2);
  EXPECT_GT(looked, before + 0.5f);
  Frames(120);
  EXPECT_NEAR(camera->position().x - X(), before, 0.05f);
}

// What the yard's authoring tools made, the same whether the yard is authored or played: the
// right wall mirrors the left one (face and collider), the gust's streaks stand up the gust
// behind the yard, their group's offset handed to them.
void ExpectTheYardAsItsToolsMadeIt(engine::World& world) {
  engine::GameObject* walls = world.Find("Walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(world.Find("Left Wall")->transform()->position(), engine::Vector3(-14.5f, 2.5f, 0));
  EXPECT_EQ(world.Find("Right Wall")->transform()->position(), engine::Vector3(42.5f, 2.5f, 0));
  const auto colliders = walls->GetComponents<engine::BoxCollider>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(colliders[1]->center(), engine::Vector3(28.5f, 2.5f, 0));
  EXPECT_EQ(colliders[1]->size(), colliders[0]->size());
  engine::Transform* streaks = world.Find("Gust")->transform()->Find("Streaks");
  ASSERT_NE(streaks, nullptr);
  EXPECT_EQ(streaks->localPosition(), engine::Vector3::zero);
  const engine::Vector3 places[] = {
      {-13.4f, 0.6f, -2.1f}, {-12.7f, 1.4f, -2.1f}, {-13.4f, 2.2f, -2.1f}, {-12.7f, 3, -2.1f}};
  ASSERT_EQ(streaks->childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::Transform* streak = streaks->GetChild(i);
    EXPECT_EQ(streak->gameObject()->name(), "Streak");
    EXPECT_EQ(streak->position(), places[i]) << i;
    EXPECT_NE(streak->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr) << i;
  }
}

// While the yard is authored, the platform's end keeps level with its start (its x its own).
using YardAuthoringTest = engine::testing::EngineTest;
TEST_F(YardAuthoringTest, ThePlatformsEndKeepsLevelWithItsStartWhileTheYardIsAuthored) {
  engine::Editing::SetEditingScenes(world(), true);
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(std::string(kYardScene)).ok());
  Tick();
  engine::GameObject* end = world().Find("Platform End");
  ASSERT_NE(end->GetComponent<LocalPositionCopier>(), nullptr);
  world().Find("Platform Start")->transform()->SetLocalPosition({21, 2, 0.5f});
  Tick();
  EXPECT_EQ(end->transform()->localPosition(), engine::Vector3(27, 2, 0.5f));
}

// The right wall follows the left one while the yard is authored, its collider the left one's.
TEST_F(YardAuthoringTest, TheRightWallMirrorsTheLeftOneWhileTheYardIsAuthored) {
  engine::Editing::SetEditingScenes(world(), true);
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(std::string(kYardScene)).ok());
  Tick();
  ExpectTheYardAsItsToolsMadeIt(world());
  engine::GameObject* walls = world().Find("Walls");
  ASSERT_NE(walls->GetComponent<MirrorColliders>(), nullptr);
  world().Find("Left Wall")->transform()->SetLocalPosition({-29, 3, 0.5f});
  const auto colliders = walls->GetComponents<engine::BoxCollider>();
  colliders[0]->SetCenter({-29, 3, 0.5f});
  colliders[0]->SetSize({2, 6, 4});
  Tick();
  EXPECT_EQ(world().Find("Right Wall")->transform()->localPosition(), engine::Vector3(29, 3, 0.5f));
  EXPECT_EQ(colliders[1]->center(), engine::Vector3(29, 3, 0.5f));
  EXPECT_EQ(colliders[1]->size(), engine::Vector3(2, 6, 4));
  // The tools stay while the yard is authored; the character's properties are kept at hand.
  EXPECT_NE(world().Find("Gust")->GetComponent<TemplateInstancesCategorizer>(), nullptr);
  EXPECT_NE(world().Find("Streak")->GetComponent<TemplateEditorDuplicator>(), nullptr);
  EXPECT_NE(world().Find("Character")->GetComponent<PropertiesShortcut>(), nullptr);
}

// The running game keeps none of the authoring tools that serve authoring alone, and the yard is
// laid out as they made it.
TEST_F(YardSceneTest, TheRunningYardKeepsNoAuthoringTools) {
  Tick();
  EXPECT_EQ(world().Find("Platform End")->GetComponent<LocalPositionCopier>(), nullptr);
  EXPECT_EQ(world().Find("Controls")->GetComponent<EditorComment>(), nullptr);
  EXPECT_EQ(world().Find("Right Wall")->GetComponent<MirrorTransform>(), nullptr);
  EXPECT_EQ(world().Find("Walls")->GetComponent<MirrorColliders>(), nullptr);
  EXPECT_EQ(world().Find("Gust")->GetComponent<TemplateInstancesCategorizer>(), nullptr);
  EXPECT_EQ(world().Find("Streak")->GetComponent<TemplateEditorDuplicator>(), nullptr);
  EXPECT_EQ(world().Find("Character")->GetComponent<PropertiesShortcut>(), nullptr);
  ExpectTheYardAsItsToolsMadeIt(world());
}

}  // namespace
}  // namespace wx
