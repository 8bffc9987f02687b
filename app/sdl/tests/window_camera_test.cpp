// The duel seen through its camera in the window: a hit shakes the picture and rumbles the pad, a
// screen of another shape keeps the stage's shape between bars, and slow frames lower the
// quality level.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature_stats.h"
#include "engine/input/gamepad_devices.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "game/duel_camera.h"
#include "presentation/creature_model.h"

namespace wx {
namespace window_test {

class WindowCameraTest : public WindowTest {
 protected:
  // Where the first part of the opponent's model is drawn.
  std::optional<WindowRect> OpponentModel() {
    for (const DrawItem& item : frontEnd->drawList().items) {
      if (item.kind != DrawItem::Kind::Mesh || !item.object) continue;
      const auto* model = item.object->GetComponentInParent<CreatureModel>();
      const auto* creature = model ? model->GetComponentInParent<Creature>() : nullptr;
      if (creature && creature->index == 1) return item.rect;
    }
    return std::nullopt;
  }
  Creature* Opponent() {
    for (Creature* creature : world().FindObjectsOfType<Creature>())
      if (creature->index == 1) return creature;
    return nullptr;
  }
};

TEST_F(WindowCameraTest, AHitShakesThePictureAndThePadAndBothSettleAgain) {
  auto pad = world().input().gamepads().Connect({engine::ControllerType::Joystick, "pad", {}, {}, {}});
  world().input().gamepads().GetPlayer(0)->AssignController(pad);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic());
  const auto still = OpponentModel();
  ASSERT_TRUE(still);
  const engine::Vector3 standing = camera->transform()->position();

  Opponent()->Stats()->ApplyDamage(static_cast<int>(kDamageOfFullShake), nullptr, nullptr, false, 1);
  float moved = 0;
  float rumbled = 0;
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(world(), 1, frontEnd.get());
    const auto now = OpponentModel();
    // The hit blinks the mage: in a hidden frame there is nothing of it to measure.
    if (!now) continue;
    moved = std::max({moved, std::abs(now->x - still->x), std::abs(now->y - still->y)});
    rumbled = std::max(rumbled, pad->leftMotorLevel());
  }
  EXPECT_GT(moved, 2) << "the picture moves with the camera";
  EXPECT_GT(rumbled, 0.3f);
  RunFrames(world(), 30, frontEnd.get());
  const auto settled = OpponentModel();
  ASSERT_TRUE(settled);
  // The mage breathes meanwhile, by less than a pixel.
  EXPECT_NEAR(settled->x, still->x, 1);
  EXPECT_NEAR(settled->y, still->y, 1);
  EXPECT_EQ(camera->transform()->position(), standing);
  EXPECT_EQ(pad->leftMotorLevel(), 0);
}

TEST_F(WindowCameraTest, AScreenOfFourByThreeShowsBarsAboveAndBelowTheStage) {
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  engine::Display::Of(world()).SetResolution(1024, 768, false);
  RunFrames(world(), 2, frontEnd.get());
  const DrawList& list = frontEnd->drawList();
  EXPECT_NEAR(list.worldView.y, 64, 0.5f);
  EXPECT_NEAR(list.worldView.height, 640, 0.5f);
  EXPECT_EQ(list.worldView.width, 1024);
  const std::unique_ptr<Png> shot = Shot("four by three");
  ASSERT_TRUE(shot->ok());
  // The bars are black where nothing of the interface stands over them; the stage is not.
  int barPixels = 0;
  for (int x = 0; x < 1024; x += 16)
    if (Near(shot->At({static_cast<float>(x), 20}), {0, 0, 0, 255}) &&
        Near(shot->At({static_cast<float>(x), 748}), {0, 0, 0, 255}))
      ++barPixels;
  EXPECT_GT(barPixels, 16);
  EXPECT_FALSE(Near(shot->At({5, 384}), {0, 0, 0, 255}));
}

TEST_F(WindowCameraTest, SlowFramesLowerTheQualityLevelByOne) {
  engine::QualitySettings& quality = engine::QualitySettings::Of(world());
  EXPECT_EQ(quality.GetQualityLevel(), quality.levelCount() - 1) << "the window starts at the best level";
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  const int before = quality.GetQualityLevel();
  // Ten frames a second for seven seconds: the half-second already begun is measured first, then
  // ten slow ones lower the level.
  for (int frame = 0; frame < 70; ++frame) {
    frontEnd->BeginFrame();
    world().Tick(0.1f);
  }
  EXPECT_EQ(quality.GetQualityLevel(), before - 1);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Quality level decreased to " + std::to_string(before - 1) +
                                                   ", because FPS lower than 20.0 for 5.0 seconds."));
}

}  // namespace window_test
}  // namespace wx
