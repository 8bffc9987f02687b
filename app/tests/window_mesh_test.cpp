// A graphic that builds its own mesh reaches the window's draw list as its triangles.
#include <gtest/gtest.h>

#include "app/window/draw_list.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/canvas_group.h"
#include "media/paths/bezier_path.h"
#include "progression/encounter_mountain.h"

namespace wx {
namespace {

using WindowMeshTest = engine::testing::UiTest;

TEST_F(WindowMeshTest, TheMountainRibbonIsDrawnAsItsTrianglesOnTheScreenFadedByItsGroup) {
  auto* path = Make("path")->AddComponent<BezierPathOfArrayPoints>();
  path->points = {{100, 100, 0}, {300, 100, 0}};
  engine::GameObject* panel = Place("panel", {960, 540}, {1920, 1080});
  panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  // Its own space is the screen's: its origin at the lower left corner.
  engine::GameObject* ribbon = Place("ribbon", {0, 0}, {0, 0}, panel);
  auto* graphic = ribbon->AddComponent<EncountersMountainGraphic>();
  graphic->bezierPath = path;
  graphic->meshSegsPerPathSeg = 2;
  graphic->bonusHeight = 0;
  graphic->vertAlphaFromStart = engine::AnimationCurve{engine::Keyframe(0, 1), engine::Keyframe(1, 1)};
  graphic->vertAlphaFromEnd = graphic->vertAlphaFromStart;

  const DrawList list = BuildDrawList(world());
  const DrawItem* mesh = nullptr;
  for (const DrawItem& item : list.items)
    if (item.kind == DrawItem::Kind::Mesh) mesh = &item;
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->points.size(), 6u);
  EXPECT_EQ(mesh->indices, (std::vector<int>{0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3}));
  // The path's start, 100 pixels above the bottom, and its lower and upper edges: the point's
  // height above the path.
  EXPECT_FLOAT_EQ(mesh->points[0].position.x, 100.f);
  EXPECT_FLOAT_EQ(mesh->points[0].position.y, static_cast<float>(list.height) - 100.f);
  EXPECT_FLOAT_EQ(mesh->points[1].position.y, static_cast<float>(list.height) - 200.f);
  EXPECT_FLOAT_EQ(mesh->points[5].position.x, 300.f);
  EXPECT_FLOAT_EQ(mesh->points[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(mesh->rect.width, 200.f);
  EXPECT_FLOAT_EQ(mesh->rect.height, 100.f);
}

}  // namespace
}  // namespace wx
