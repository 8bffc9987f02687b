#include "motion/layout/transform_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/editing.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::Vector3;

class TransformLayoutTest : public engine::testing::EngineTest {
 protected:
  // A parent with `count` children and a layout of kind T that stays in the running game.
  template <class T>
  T* Layout(int count) {
    engine::GameObject* parent = Make("parent");
    for (int i = 0; i < count; ++i) Make(engine::Format("child {0}", i), parent);
    return parent->AddComponent<T>(false);
  }
  static std::vector<Vector3> Positions(const engine::Component* layout) {
    std::vector<Vector3> positions;
    for (const engine::Transform* child : layout->transform()->children()) positions.push_back(child->localPosition());
    return positions;
  }
  static void ExpectPositions(const engine::Component* layout, const std::vector<Vector3>& expected) {
    const std::vector<Vector3> actual = Positions(layout);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_LT((actual[i] - expected[i]).magnitude(), 1e-5f) << "child " << i << ": " << engine::ToText(actual[i]);
  }
};

TEST_F(TransformLayoutTest, ALineCountsFromZeroOrFromItsMiddleAlongItsAxis) {
  struct Case {
    int count;
    TransformLayout::LayoutAxis axis;
    float offset;
    bool centered;
    std::vector<Vector3> expected;
  };
  using Axis = TransformLayout::LayoutAxis;
  const Case cases[] = {
      {3, Axis::X, 2, true, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
      {1, Axis::X, 2, true, {{0, 0, 0}}},
      {3, Axis::Y, 1.5f, false, {{0, 0, 0}, {0, 1.5f, 0}, {0, 3, 0}}},
      {2, Axis::Z, 1, true, {{0, 0, -0.5f}, {0, 0, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("{0} along {1}", c.count, static_cast<int>(c.axis)));
    auto* line = Layout<TransformLineLayout>(c.count);
    line->axis = c.axis;
    line->offset = c.offset;
    line->centered = c.centered;
    line->UpdateLayout();
    ExpectPositions(line, c.expected);
  }
}

TEST_F(TransformLayoutTest, AGridFillsRowsOfItsColumnCountOnItsPlane) {
  auto* grid = Layout<TransformGridLayout>(7);
  grid->centeredX = grid->centeredY = true;
  grid->UpdateLayout();
  ExpectPositions(grid, {{-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 1, 0}});

  // On the YZ plane the columns go along z and the rows along y; a count of 0 makes every child a
  // row of its own.
  grid->plane = TransformLayout::LayoutPlane::YZ;
  grid->centeredX = grid->centeredY = false;
  grid->xElementsCount = 2;
  grid->UpdateLayout();
  ExpectPositions(grid, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, 2, 0}, {0, 2, 1}, {0, 3, 0}});
  grid->xElementsCount = 0;
  grid->UpdateLayout();
  ExpectPositions(grid, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}});
}

TEST_F(TransformLayoutTest, AMatrixFillsColumnsThenRowsThenLayers) {
  auto* matrix = Layout<TransformMatrixLayout>(5);
  matrix->xElementsCount = 2;
  matrix->yElementsCount = 2;
  matrix->centeredZ = true;
  matrix->UpdateLayout();
  ExpectPositions(matrix, {{0, 0, -0.5f}, {1, 0, -0.5f}, {0, 1, -0.5f}, {1, 1, -0.5f}, {0, 0, 0.5f}});
}

TEST_F(TransformLayoutTest, ARingSpreadsTheChildrenEvenlyAtItsRadiusFacingOutwards) {
  auto* layout = Layout<TransformRingLayout>(4);
  layout->centreOffset = 2;
  layout->UpdateLayout();
  const Vector3 expected[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* child = layout->transform()->GetChild(i);
    EXPECT_NEAR((child->localPosition() - expected[i]).magnitude(), 0, 1e-5) << i;
    // Turned 0, 90, 180 and 270 degrees about the up axis: its forward points away from the middle.
    EXPECT_NEAR((child->forward() - expected[i] / 2).magnitude(), 0, 1e-5) << i;
  }

  // Centred, a fixed step of 30 degrees over three children starts at -30.
  auto* centred = Layout<TransformRingLayout>(3);
  centred->uniformDistribution = false;
  centred->deltaAngle = 30;
  centred->centered = true;
  centred->centreOffset = 1;
  centred->UpdateLayout();
  EXPECT_NEAR(centred->transform()->GetChild(0)->localEulerAngles().y, 330, 1e-3);
  EXPECT_NEAR(centred->transform()->GetChild(1)->localEulerAngles().y, 0, 1e-3);
}

TEST_F(TransformLayoutTest, IgnoredAndInactiveChildrenKeepTheirPlaceAndTakeNoIndex) {
  auto* line = Layout<TransformLineLayout>(4);
  engine::Transform* ignored = line->transform()->GetChild(0);
  engine::Transform* inactive = line->transform()->GetChild(2);
  ignored->SetLocalPosition({9, 9, 9});
  inactive->SetLocalPosition({7, 7, 7});
  inactive->gameObject()->SetActive(false);
  line->ignoredTransforms.emplace_back(ignored);
  line->UpdateLayout();
  ExpectPositions(line, {{9, 9, 9}, {0, 0, 0}, {7, 7, 7}, {1, 0, 0}});

  line->includeInactives = true;
  line->UpdateLayout();
  ExpectPositions(line, {{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
}

TEST_F(TransformLayoutTest, ACollidersLineStacksTheBoxesByTheirStoredSizes) {
  struct Case {
    bool align, inverse;
    float first, second;
  };
  const Case cases[] = {{true, false, 0.5f, 2}, {false, false, 0, 1}, {true, true, -0.5f, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("align {0}, inverse {1}", c.align, c.inverse));
    auto* line = Layout<BoxColliderLineLayout>(3);
    line->alignByColliderCenter = c.align;
    line->inverse = c.inverse;
    engine::Transform* parent = line->transform();
    parent->GetChild(0)->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    // The middle child has no collider and takes no room; the scale does not count.
    parent->GetChild(1)->SetLocalPosition({5, 5, 5});
    parent->GetChild(2)->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    parent->GetChild(2)->SetLocalScale({3, 3, 3});
    line->UpdateLayout();
    ExpectPositions(line, {{0, c.first, 0}, {5, 5, 5}, {0, c.second, 0}});
  }
}

TEST_F(TransformLayoutTest, AnEditingOnlyLayoutKeepsTheChildrenPlacedWhileEditingAndLeavesTheRunningGame) {
  engine::GameObject* playing = Make("playing");
  Make("child", playing);
  const engine::Ref<TransformLineLayout> gone(playing->AddComponent<TransformLineLayout>());
  Tick();
  EXPECT_FALSE(gone);

  engine::Editing::SetEditingScenes(world(), true);
  engine::GameObject* edited = Make("edited");
  Make("first", edited);
  auto* line = edited->AddComponent<TransformLineLayout>();
  ASSERT_TRUE(engine::IsAlive(line));
  Tick();
  engine::GameObject* added = Make("added", edited);
  added->transform()->SetLocalPosition({4, 4, 4});
  Tick();
  EXPECT_EQ(added->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(TransformLayoutTest, OneThatStaysInTheGameLaysOutEveryFrame) {
  auto* line = Layout<TransformLineLayout>(1);
  engine::GameObject* added = Make("added", line->gameObject());
  Tick();
  EXPECT_EQ(added->transform()->localPosition(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace wx
