/*
 * Builds small trees of rectangles under layout groups and compares where the children land with
 * numbers worked out by hand. Each test changes properties or children first, then ticks, and
 * reads the placed rectangles only after that tick. The helpers share one current group object.
 * Positions are measured downwards from its top left, while the rects themselves have y growing
 * upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace engine {
namespace {

class LayoutTest : public testing::UiTest {
 protected:
  static RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  // A group's object of that size, at the screen's centre.
  template <class Group>
  Group* MakeGroup(Vector2 size) {
    // Replaces the current group, which AddChild and Placed then use; an earlier group is not
    // destroyed here.
    groupObject_ = Place("Group", {960, 540}, size);
    return groupObject_->AddComponent<Group>();
  }
  // A size of -1 means not given. With none given the child gets no LayoutElement and has only its
  // own size; otherwise all three are set, negative ones included. Axis 0 sets widths, any other
  // value heights.
  RectTransform* AddChild(Vector2 size, float preferred = -1, float flexible = -1, float min = -1, int axis = 1) {
    GameObject* child = world().CreateGameObject<RectTransform>("Child", groupObject_);
    RectOf(child)->SetSizeDelta(size);
    if (preferred >= 0 || flexible >= 0 || min >= 0) {
      auto* element = child->AddComponent<LayoutElement>();
      if (axis == 0) {
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
        element->SetMinWidth(min);
      } else {
        element->SetPreferredHeight(preferred);
        element->SetFlexibleHeight(flexible);
        element->SetMinHeight(min);
      }
    }
    return RectOf(child);
  }
  // The child's rectangle in the group's space, from its top left: (left, top, width, height).
  Vector4 Placed(const RectTransform* child) const {
    // The corners go through world space, so the child need not be a direct one. Because y grows
    // upwards, the top is the group's yMax less the child's upper edge.
    const Rect group = RectOf(groupObject_)->rect();
    const Vector3 low = child->TransformPoint({child->rect().xMin(), child->rect().yMin()});
    const Vector3 high = child->TransformPoint({child->rect().xMax(), child->rect().yMax()});
    const Vector3 lowInGroup = RectOf(groupObject_)->InverseTransformPoint(low);
    const Vector3 highInGroup = RectOf(groupObject_)->InverseTransformPoint(high);
    return {lowInGroup.x - group.xMin(), group.yMax() - highInGroup.y, highInGroup.x - lowInGroup.x,
            highInGroup.y - lowInGroup.y};
  }

  GameObject* groupObject_ = nullptr;
};

void ExpectPlaced(Vector4 actual, Vector4 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
}

TEST_F(LayoutTest, AColumnStacksItsChildrenFromTheTopWithPaddingAndSpacing) {
  auto* group = MakeGroup<VerticalLayoutGroup>({200, 400});
  // Padding is left 4, right 6, top 10, bottom 0, so the children are 200 - 10 = 190 wide. The
  // tops are 10, then 10 + 20 + 5 = 35, then 35 + 30 + 5 = 70.
  group->SetPadding({4, 6, 10, 0});
  group->SetSpacing(5);
  group->SetChildForceExpandHeight(false);
  RectTransform* a = AddChild({0, 0}, 20);
  RectTransform* b = AddChild({0, 0}, 30);
  RectTransform* c = AddChild({0, 0}, 40);
  Tick();
  // Across the column each child fills the width less the padding (it is forced to expand).
  ExpectPlaced(Placed(a), {4, 10, 190, 20});
  ExpectPlaced(Placed(b), {4, 35, 190, 30});
  ExpectPlaced(Placed(c), {4, 70, 190, 40});
  EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 20 + 5 + 30 + 5 + 40);
  EXPECT_FLOAT_EQ(group->minWidth(), 10);
}

TEST_F(LayoutTest, ARowSharesWhatIsLeftByFlexibleSizeAndSqueezesTowardsTheMinimums) {
  // a: min 50, preferred 100, flexible 1; b: min 50, preferred 100, flexible 2.
  struct Row {
    float width;
    float expectedA, expectedB;
  } rows[] = {
      {500, 100 + 100, 100 + 200},  // 300 left over, split 1:2
      {200, 100, 100},              // exactly the preferred sizes
      {150, 75, 75},                // halfway between the minimums and the preferred sizes
      {60, 50, 50},                 // never below the minimums
  };
  // At 150 the minimums take 100 and the preferred sizes ask for 200, so each child gets half of
  // the 50 between its own two sizes: 75. At 60 the two minimums overflow the group, and b still
  // starts at 50.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width);
    auto* group = MakeGroup<HorizontalLayoutGroup>({row.width, 50});
    group->SetChildForceExpandWidth(false);
    RectTransform* a = AddChild({0, 0}, 100, 1, 50, 0);
    RectTransform* b = AddChild({0, 0}, 100, 2, 50, 0);
    Tick();
    EXPECT_NEAR(Placed(a).z, row.expectedA, 1e-3f);
    EXPECT_NEAR(Placed(b).z, row.expectedB, 1e-3f);
    EXPECT_NEAR(Placed(b).x, row.expectedA, 1e-3f);
    // The next round overwrites the pointer with a new group, so the old one goes first.
    world().DestroyImmediate(groupObject_);
  }
}

TEST_F(LayoutTest, ChildrenThatKeepTheirSizeArePlacedByTheAlignment) {
  auto* group = MakeGroup<HorizontalLayoutGroup>({300, 100});
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  // The widths add up to 40 + 10 + 60 = 110, so b starts at 95 + 40 + 10 = 145. The tops are (100
  // - 20) / 2 = 40 and (100 - 50) / 2 = 25.
  group->SetSpacing(10);
  RectTransform* a = AddChild({40, 20});
  RectTransform* b = AddChild({60, 50});
  Tick();
  // 110 wide together: 95 left over on each side; each centred across the row.
  ExpectPlaced(Placed(a), {95, 40, 40, 20});
  ExpectPlaced(Placed(b), {145, 25, 60, 50});

  // Reversed, b comes first at 300 - 110 = 190 and a follows at 190 + 60 + 10 = 260. Both rest on
  // the lower edge, so the tops are 50 and 80.
  group->SetChildAlignment(TextAnchor::LowerRight);
  group->SetReverseArrangement(true);
  Tick();
  ExpectPlaced(Placed(b), {190, 50, 60, 50});
  ExpectPlaced(Placed(a), {260, 80, 40, 20});
}

TEST_F(LayoutTest, AGridFillsRowsFromItsStartCorner) {
  auto* grid = MakeGroup<GridLayoutGroup>({400, 400});
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  std::vector<RectTransform*> cells;
  // The children's own size of 1 by 1 gives way to the cell size. With two columns, cell 4 is in
  // row 2, at 2 * (50 + 20) = 140 from the top.
  for (int i = 0; i < 5; ++i) cells.push_back(AddChild({1, 1}));
  Tick();
  ExpectPlaced(Placed(cells[0]), {0, 0, 100, 50});
  ExpectPlaced(Placed(cells[1]), {110, 0, 100, 50});
  ExpectPlaced(Placed(cells[4]), {0, 140, 100, 50});
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 3 * 50 + 2 * 20);

  // Cells 0 to 2 now fill the first column and cell 3 opens the second. The block is 210 wide and
  // stays at the group's left, so its right column starts at 110, not at the group's right edge.
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
  Tick();
  // Down the columns first (three rows of the two columns), the first column on the right.
  ExpectPlaced(Placed(cells[0]), {110, 0, 100, 50});
  ExpectPlaced(Placed(cells[2]), {110, 140, 100, 50});
  ExpectPlaced(Placed(cells[3]), {0, 0, 100, 50});
}

TEST_F(LayoutTest, TheLayoutFollowsChildrenAddedHiddenAndResizedWithAFitterThatGrows) {
  auto* group = MakeGroup<VerticalLayoutGroup>({200, 10});
  // Heights are left to the children, so the fitter adds up their own: 30, then 30 + 20 = 50.
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  auto* fitter = groupObject_->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  RectTransform* a = AddChild({0, 30});
  Tick();
  EXPECT_FLOAT_EQ(RectOf(groupObject_)->rect().height, 30);

  RectTransform* b = AddChild({0, 20});
  Tick();
  EXPECT_FLOAT_EQ(RectOf(groupObject_)->rect().height, 50);
  ExpectPlaced(Placed(b), {0, 30, 200, 20});

  a->gameObject()->SetActive(false);
  Tick();
  EXPECT_FLOAT_EQ(RectOf(groupObject_)->rect().height, 20);
  ExpectPlaced(Placed(b), {0, 0, 200, 20});

  b->SetSizeDelta({0, 45});
  Tick();
  EXPECT_FLOAT_EQ(RectOf(groupObject_)->rect().height, 45);

  // b stays active but no longer counts, and a is hidden, so nothing is left to fit and the height
  // falls to 0.
  b->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Tick();
  EXPECT_FLOAT_EQ(RectOf(groupObject_)->rect().height, 0);
}

TEST_F(LayoutTest, NestedGroupsAskForTheSizesOfTheirChildren) {
  auto* column = MakeGroup<VerticalLayoutGroup>({300, 300});
  column->SetChildForceExpandHeight(false);
  GameObject* rowObject = world().CreateGameObject<RectTransform>("Row", groupObject_);
  auto* row = rowObject->AddComponent<HorizontalLayoutGroup>();
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  for (float height : {25.f, 35.f}) {
    GameObject* cell = world().CreateGameObject<RectTransform>("Cell", rowObject);
    cell->AddComponent<LayoutElement>()->SetPreferredHeight(height);
  }
  Tick();
  // The row is as high as its highest cell.
  EXPECT_FLOAT_EQ(Placed(RectOf(rowObject)).w, 35);

  // A change two levels down reaches the column by the next tick: 60 outgrows the other cell's 35,
  // and the row rises with it.
  LayoutElement* first = rowObject->transform()->GetChild(0)->gameObject()->GetComponent<LayoutElement>();
  first->SetPreferredHeight(60);
  Tick();
  EXPECT_FLOAT_EQ(Placed(RectOf(rowObject)).w, 60);
}

}  // namespace
}  // namespace engine
