// The authoring tools' algorithms as they run while scenes are edited, and what stays of them
// in a running game.
#include "debug/tools/editor_tools.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

class EditorToolsTest : public engine::testing::EngineTest {
 protected:
  EditorToolsTest() { engine::Editing::SetEditingScenes(world(), true); }
  static std::vector<std::string> ChildNames(engine::GameObject* parent) {
    std::vector<std::string> names;
    for (engine::Transform* child : parent->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
};

TEST_F(EditorToolsTest, PositionCopierCopiesOrOpposesTheChosenAxes) {
  engine::GameObject* source = Make("Source");
  source->transform()->SetLocalPosition({0.5f, 4, 9});
  engine::GameObject* copy = Make("Copy");
  copy->transform()->SetLocalPosition({7, 8, 9});
  auto* copier = copy->AddComponent<LocalPositionCopier>();
  copier->source = source->transform();
  copier->offset = {2, 1, 0};
  copier->axisX = LocalTransformPropertyCopier::AxisCopyMethod::Opposite;
  copier->axisY = LocalTransformPropertyCopier::AxisCopyMethod::Copy;
  Tick();
  EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1.5f, 5, 9));
}

TEST_F(EditorToolsTest, MirrorAxisMirrorsAndTurnsPointsSizesAndDirections) {
  struct Case {
    MirrorColliders::MirrorAxis axis;
    engine::Vector3 point, center, want;
  };
  MirrorColliders::MirrorAxis x;
  x.x = true;
  MirrorColliders::MirrorAxis yTurn;
  yTurn.yAxisRotate = true;
  MirrorColliders::MirrorAxis zTurn;
  zTurn.zAxisRotate = true;
  const Case cases[] = {
      {x, {3, 1, 0}, {1, 0, 0}, {-1, 1, 0}},
      {yTurn, {1, 0, 2}, {0, 0, 0}, {2, 0, 1}},
      {zTurn, {1, 2, 3}, {0, 0, 0}, {2, 1, 3}},
      {{}, {1, 2, 3}, {5, 5, 5}, {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.axis.MirrorPoint(c.point, c.center), c.want);
  EXPECT_FALSE(MirrorColliders::MirrorAxis{}.HasMirroredAxis());
  EXPECT_TRUE(yTurn.HasMirroredAxis());
  EXPECT_EQ(yTurn.GetBoxSizeAfterAxisRotation({1, 2, 3}), engine::Vector3(3, 2, 1));
  // (direction, after a quarter turn about y)
  const std::pair<int, int> directions[] = {{0, 2}, {1, 1}, {2, 0}};
  for (const auto& [direction, want] : directions)
    EXPECT_EQ(yTurn.GetCapsuleDirectionAfterAxisRotation(direction), want);
}

TEST_F(EditorToolsTest, ChildrenAreKeptInNameOrder) {
  engine::GameObject* parent = Make("Parent");
  for (const char* name : {"b", "a", "c"}) Make(name, parent);
  auto* sorter = parent->AddComponent<ChildSiblingIndexByName>();
  sorter->logInfo = true;
  Tick();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Update a siblingIndex => 0"));
}

TEST_F(EditorToolsTest, CategoriesHandTheirOffsetToTheirChildren) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* category = Make("Trees", root);
  category->transform()->SetLocalPosition({1, 2, 3});
  engine::GameObject* tree = Make("Tree", category);
  tree->transform()->SetLocalPosition({10, 0, 0});
  auto* categorizer = root->AddComponent<TemplateInstancesCategorizer>();
  categorizer->ResetCategoryTransform();
  EXPECT_EQ(category->transform()->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(tree->transform()->position(), engine::Vector3(11, 2, 3));
}

TEST_F(EditorToolsTest, AuthoringOnlyToolsLeaveARunningGame) {
  engine::Editing::SetEditingScenes(world(), false);
  engine::GameObject* object = Make("Object");
  object->AddComponent<MirrorColliders>();
  object->AddComponent<EditorComment>();
  object->AddComponent<TemplateInstancesCategorizer>();
  object->AddComponent<ChildSiblingIndexByName>();
  auto* kept = object->AddComponent<LocalPositionCopier>();  // not editorOnly: stays
  Tick();
  Tick();
  EXPECT_EQ(object->GetComponent<MirrorColliders>(), nullptr);
  EXPECT_EQ(object->GetComponent<EditorComment>(), nullptr);
  EXPECT_EQ(object->GetComponent<TemplateInstancesCategorizer>(), nullptr);
  EXPECT_EQ(object->GetComponent<ChildSiblingIndexByName>(), nullptr);
  EXPECT_EQ(object->GetComponent<LocalPositionCopier>(), kept);
}

TEST_F(EditorToolsTest, CompositorTakesColourFromOneTextureAndAlphaFromTheOther) {
  auto& resources = world().resources();
  auto* compositor = resources.Create<TexturesCompositor>("compositor");
  auto* rgb = resources.Create<engine::Texture>("rgb", 2, 1, engine::TextureFormat::RGBA32, false);
  rgb->SetPixels(2, 1, {{10, 20, 30, 255}, {40, 50, 60, 255}});
  auto* alpha = resources.Create<engine::Texture>("alpha", 1, 2, engine::TextureFormat::RGBA32, false);
  alpha->SetPixels(1, 2, {{0, 0, 0, 7}, {0, 0, 0, 9}});
  compositor->rgb = rgb;
  compositor->alpha = alpha;
  const engine::Ref<engine::Texture> made = compositor->Composite();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->width(), 2);
  EXPECT_EQ(made->pixels()[1], (engine::Color32{40, 50, 60, 9}));
  auto* small = resources.Create<engine::Texture>("small", 1, 1, engine::TextureFormat::RGBA32, false);
  small->SetPixels(1, 1, {{0, 0, 0, 1}});
  compositor->alpha = small;
  EXPECT_FALSE(compositor->Composite()) << "different pixel counts make no texture";
}

// The scene-view sync's settings: its camera is the one beside it, its smoothing time is never
// below 0, and its smoothers start where the authoring tools expect them.
TEST_F(EditorToolsTest, SceneViewSyncKeepsItsSmoothingTimeAtLeastZero) {
  engine::GameObject* object = Make("View");
  auto* sync = object->AddComponent<SyncCameraWithSceneView>();
  EXPECT_EQ(sync->MyCamera(), nullptr);
  auto* camera = object->AddComponent<engine::Camera>();
  EXPECT_EQ(sync->MyCamera(), camera);
  EXPECT_EQ(sync->SmoothTime(), 0.3f);
  EXPECT_FALSE(sync->SyncFov());
  EXPECT_EQ(sync->smoothFov.Value(), 60);
  EXPECT_EQ(sync->smoothPosition.maxSpeed, 9999);
  EXPECT_EQ(sync->smoothRotation.followSmoothTime, 1);
  const std::pair<float, float> times[] = {{0.5f, 0.5f}, {0, 0}, {-2, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [set, kept] : times) {
    sync->SetSmoothTime(set);
    EXPECT_EQ(sync->SmoothTime(), kept) << set;
  }
}

}  // namespace
}  // namespace wx
