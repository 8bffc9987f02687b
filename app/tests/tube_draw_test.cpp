// The window's drawing of tubes: a strip along the drawn part of each switched-on tube.
#include "app/window/tube_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/tube_mesh.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

class TubeDrawTest : public engine::testing::EngineTest {
 protected:
  // An orthographic camera 10 units tall looking along z at the origin, and a tube up the y axis.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* eye = Make("camera");
    eye->transform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    tube = Make("vine")->AddComponent<engine::TubeRenderer>();
    tube->points = {{0, -4, 0}, {0, 0, 0}, {0, 4, 0}};
    tube->ringRadius = 0.5f;
  }

  std::vector<DrawItem> Draw() {
    std::vector<DrawItem> items;
    AddTubeMeshes(world(), camera, world().screen(), items);
    return items;
  }

  engine::Camera* camera = nullptr;
  engine::TubeRenderer* tube = nullptr;
};

TEST_F(TubeDrawTest, TheStripReachesAsFarAsTheProgressAndASwitchedOffTubeIsNotDrawn) {
  struct Case {
    float progress;
    // World y of the strip's far end.
    float reach;
  };
  const float pixelsPerUnit = static_cast<float>(world().screen().height) / 10;
  const float middle = static_cast<float>(world().screen().height) / 2;
  for (const Case& c : {Case{1, 4}, Case{0.5f, 0}}) {
    tube->progress = c.progress;
    const std::vector<DrawItem> items = Draw();
    ASSERT_EQ(items.size(), 1u);
    float highest = middle;
    for (const MeshPoint& point : items[0].points) highest = std::min(highest, point.position.y);
    EXPECT_NEAR(highest, middle - c.reach * pixelsPerUnit, 1) << "progress " << c.progress;
    EXPECT_NEAR(items[0].rect.width, pixelsPerUnit, 1);  // twice the ring radius
  }
  tube->progress = 0;
  EXPECT_TRUE(Draw().empty());
  tube->progress = 1;
  tube->SetEnabled(false);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(TubeDrawTest, WithoutACameraATubeCountsPixelsFromTheMiddleOfTheScreenInItsMaterialsColour) {
  tube->points = {{0, -40, 0}, {0, 40, 0}};
  tube->ringRadius = 5;
  auto* thorn = world().resources().Create<engine::Material>("thorn");
  thorn->SetColor(engine::Color{0.8f, 0.9f, 0.3f, 1});
  tube->SetSharedMaterial(thorn);
  std::vector<DrawItem> items;
  AddTubeMeshes(world(), nullptr, world().screen(), items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].color, thorn->color());
  EXPECT_EQ(items[0].points.front().color, thorn->color());
  const float width = static_cast<float>(world().screen().width), height = static_cast<float>(world().screen().height);
  EXPECT_NEAR(items[0].rect.x, width / 2 - 5, 0.01f);
  EXPECT_NEAR(items[0].rect.y, height / 2 - 40, 0.01f);
  EXPECT_NEAR(items[0].rect.width, 10, 0.01f);
  EXPECT_NEAR(items[0].rect.height, 80, 0.01f);
}

TEST_F(TubeDrawTest, ATubeIsDrawnAsItsStripOnlyWithoutARendererMark) {
  camera->gameObject()->SetTag(std::string(engine::Camera::kMainCameraTag));
  const DrawList list = BuildDrawList(world());
  int drawn = 0;
  for (const DrawItem& item : list.items)
    if (item.object == tube->gameObject()) {
      ++drawn;
      EXPECT_EQ(item.kind, DrawItem::Kind::Mesh);
    }
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace wx
