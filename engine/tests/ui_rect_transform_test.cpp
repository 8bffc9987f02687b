/*
 * Checks how a RectTransform derives its rectangle, local position and world corners from anchors,
 * pivot, anchored position and size, and how the reverse setters feed back into those values. The
 * placement tests build a parent of known size and a child under it, change one or the other, and
 * compare the derived numbers exactly. Two further tests cover identity: a plain Transform
 * replaced by a RectTransform, and a copied hierarchy. Distances are measured from pivots, so a
 * centred 400 x 200 parent has its lower-left corner at (-200, -100).
 */
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {
namespace {

class RectTransformTest : public testing::EngineTest {
 protected:
  // The cast relies on CreateGameObject<RectTransform> making that component the object's
  // transform, which the first test below checks. With no parent given, the rectangle is a root
  // object.
  RectTransform* MakeRect(std::string name, GameObject* parent = nullptr) {
    return static_cast<RectTransform*>(world().CreateGameObject<RectTransform>(std::move(name), parent)->transform());
  }
};

TEST_F(RectTransformTest, StartsCentredWithoutSizeAsTheObjectsOwnTransform) {
  GameObject* panel = world().CreateGameObject<RectTransform>("panel");
  auto* rect = panel->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(panel->transform(), rect);
  // A lookup by the base type must find the same component, or code that only knows Transform
  // would work on another one.
  EXPECT_EQ(panel->GetComponent<Transform>(), rect);
  EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchoredPosition(), Vector2::zero);
  EXPECT_EQ(rect->sizeDelta(), Vector2::zero);
  EXPECT_EQ(rect->offsetMin(), Vector2::zero);
  EXPECT_EQ(rect->offsetMax(), Vector2::zero);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  RectTransform* parent = MakeRect("parent");
  parent->SetSizeDelta({400, 200});  // rect from (-200, -100) to (200, 100)
  RectTransform* child = MakeRect("child", parent->gameObject());
  // Each row gives the five inputs, then the results. The rect is relative to the child's pivot
  // and the local position runs from the parent's pivot to the child's. Size is the anchor span
  // times the parent's size plus the size delta: the third row gives 400 - 20 = 380 by 200 - 20 =
  // 180, starting at -190, -90.
  const struct {
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    Rect rect;
    Vector3 localPosition;
  } cases[] = {
      // Centred in the parent, 50 right of its centre.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 40}, Rect(-50, -20, 100, 40), {50, 0, 0}},
      // Anchored to the lower-left corner with the pivot on its own lower-left corner.
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 40}, Rect(0, 0, 100, 40), {-190, -80, 0}},
      // Stretched over the parent, 10 in from each side.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, Rect(-190, -90, 380, 180), {0, 0, 0}},
      // Stretched across the top edge, 30 high, hanging from it.
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, Rect(-200, -30, 400, 30), {0, 100, 0}},
  };
  // One child serves all rows, so each pass sets all five inputs and nothing is left over from the
  // row before.
  for (const auto& c : cases) {
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchored);
    child->SetSizeDelta(c.size);
    EXPECT_EQ(child->rect(), c.rect) << c.rect.x << " " << c.rect.y;
    EXPECT_EQ(child->localPosition(), c.localPosition);
  }

  // Setting the local position moves the anchored position, and the reverse.
  child->SetLocalPosition({-150, 70, 5});
  // The child still has the top edge anchors of the last row, whose reference point is (0, 100):
  // 70 - 100 gives -30. Depth has no anchored counterpart, so z stays 5 in the local position.
  EXPECT_EQ(child->anchoredPosition(), Vector2(-150, -30));
  EXPECT_EQ(child->localPosition(), Vector3(-150, 70, 5));
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentChangesSize) {
  RectTransform* parent = MakeRect("parent");
  parent->SetSizeDelta({400, 200});
  RectTransform* corner = MakeRect("corner", parent->gameObject());
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  // At the first size this is (200 - 10, 100 - 10) = (190, 90) from the parent's centre.
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* fill = MakeRect("fill", parent->gameObject());
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});

  // Nothing on the children is touched after this. The corner's anchor moves to (400, 300), less
  // 10 each way, and the fill has a size delta of zero, so it takes the full new size.
  parent->SetSizeDelta({800, 600});
  EXPECT_EQ(corner->localPosition(), Vector3(390, 290, 0));
  EXPECT_EQ(fill->rect().size(), Vector2(800, 600));
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform* parent = MakeRect("parent");
  parent->SetSizeDelta({400, 200});
  RectTransform* rect = MakeRect("rect", parent->gameObject());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With a pivot off the middle, moving one corner must shift the anchored position as well as the
  // size, by different shares in x and y.
  rect->SetPivot({0.25f, 0.5f});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  // Read after both setters, this shows that setting the upper-right corner left the lower-left
  // one alone.
  EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rect->offsetMax(), Vector2(-30, -40));
  // The size delta is the difference of the offsets: -30 - 10 = -40 and -40 - 20 = -60.
  EXPECT_EQ(rect->sizeDelta(), Vector2(-40, -60));
  // In the parent: from (-200 + 10, -100 + 20) to (200 - 30, 100 - 40).
  const auto corners = rect->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(-190, -80, 0));
  EXPECT_EQ(corners[2], Vector3(170, 60, 0));
}

TEST_F(RectTransformTest, WorldCornersAndScreenPointsFollowTheParentsPose) {
  RectTransform* parent = MakeRect("parent");
  parent->SetPosition({960, 540, 0});
  parent->SetLocalScale({2, 2, 1});
  RectTransform* rect = MakeRect("rect", parent->gameObject());
  rect->SetSizeDelta({100, 50});
  rect->SetAnchoredPosition({100, 0});
  // The parent's scale doubles both the size and the distance: the centre is at 960 + 2 * 100 =
  // 1160 and the rectangle is 200 x 100 in the world, so x runs from 1060 to 1260 and y from 490
  // to 590.
  const auto corners = rect->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(1060, 490, 0));  // lower left
  EXPECT_EQ(corners[1], Vector3(1060, 590, 0));  // upper left
  EXPECT_EQ(corners[2], Vector3(1260, 590, 0));  // upper right
  EXPECT_EQ(corners[3], Vector3(1260, 490, 0));  // lower right

  Vector2 local;
  // World units stand for screen pixels here. The upper-right corner converts back to unscaled
  // local units from the pivot, half of 100 x 50.
  ASSERT_TRUE(rect->ScreenPointToLocalPoint({1260, 590}, local));
  EXPECT_EQ(local, Vector2(50, 25));
  // A point exactly on the corner counts as inside, and one pixel further right does not.
  EXPECT_TRUE(rect->ContainsScreenPoint({1260, 590}));
  EXPECT_FALSE(rect->ContainsScreenPoint({1261, 590}));

  // Turned to face sideways, it has no point under the screen.
  rect->SetLocalEulerAngles({0, 90, 0});
  // The point is the rectangle's own centre, so the failure comes from the turn and not from a
  // miss.
  EXPECT_FALSE(rect->ScreenPointToLocalPoint({1160, 540}, local));
}

TEST_F(RectTransformTest, AddingOneTurnsThePlainTransformIntoItKeepingPoseAndFamily) {
  GameObject* parent = Make("parent");
  Make("sibling", parent);
  GameObject* panel = Make("panel", parent);
  GameObject* child = Make("child", panel);
  // The panel was made after its sibling, so index 0 below shows that the place in the order is
  // carried over and not rebuilt from creation order.
  panel->transform()->SetAsFirstSibling();
  panel->transform()->SetLocalPosition({1, 2, 3});
  panel->transform()->SetLocalScale({2, 2, 2});
  // The Ref tells whether the plain transform is still alive after it has been replaced; a raw
  // pointer could not.
  Ref<Transform> old = panel->transform();

  auto* rect = panel->AddComponent<RectTransform>();
  EXPECT_EQ(panel->transform(), rect);
  // Adding a second one gives back the existing component.
  EXPECT_EQ(panel->AddComponent<RectTransform>(), rect);
  EXPECT_FALSE(old);
  EXPECT_EQ(rect->parent(), parent->transform());
  EXPECT_EQ(rect->GetSiblingIndex(), 0);
  EXPECT_EQ(child->transform()->parent(), rect);
  EXPECT_EQ(rect->localPosition(), Vector3(1, 2, 3));
  // The parent has a plain Transform and so no rectangle to anchor to; the anchored position is
  // then the local x and y.
  EXPECT_EQ(rect->anchoredPosition(), Vector2(1, 2));
  EXPECT_EQ(rect->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(panel->components().size(), 1u);
  // Parent, sibling, panel and child: the RectTransform counts as a Transform, and the one it
  // replaced is no longer found.
  EXPECT_EQ(world().FindObjectsOfType<Transform>().size(), 4u);
}

TEST_F(RectTransformTest, CopiesHaveTheirOwnRectTransformWithTheSamePlacement) {
  RectTransform* panel = MakeRect("panel");
  panel->SetSizeDelta({300, 100});
  RectTransform* label = MakeRect("label", panel->gameObject());
  label->SetAnchorMin({0, 0});
  // The label stretches along the panel's bottom edge. Its offsets make it 300 - 20 = 280 wide and
  // 25 - 5 = 20 high.
  label->SetAnchorMax({1, 0});
  label->SetPivot({0.5f, 0});
  label->SetOffsetMin({10, 5});
  label->SetOffsetMax({-10, 25});

  GameObject* copy = Instantiate(panel->gameObject());
  // The dynamic cast fails if the copy was given a plain Transform, which a static cast would
  // hide.
  auto* copiedPanel = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(copiedPanel, nullptr);
  EXPECT_EQ(copiedPanel->sizeDelta(), Vector2(300, 100));
  auto* copiedLabel = dynamic_cast<RectTransform*>(copiedPanel->GetChild(0));
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, label);
  EXPECT_EQ(copiedLabel->anchorMax(), Vector2(1, 0));
  EXPECT_EQ(copiedLabel->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(copiedLabel->offsetMin(), Vector2(10, 5));
  EXPECT_EQ(copiedLabel->offsetMax(), Vector2(-10, 25));
  // The label's width comes from its parent, so this also needs the copied label to hang under a
  // panel of the copied size.
  EXPECT_EQ(copiedLabel->rect(), label->rect());
}

}  // namespace
}  // namespace engine
