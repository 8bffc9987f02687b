/*
 * Checks the flat rectangles Rect and RectInt and the 3D box Bounds. The two families differ at
 * their borders: a rectangle excludes its maximum edges and needs shared area to overlap, while a
 * box includes its whole surface and intersects on touch. They are also built differently, a Rect
 * from its minimum corner and size, a Bounds from its centre and size.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(RectGeometry, EdgesCentreAndConstruction) {
  // The arguments are x, y, width and height, so the maximum corner is (1 + 4, 2 + 6) = (5, 8).
  const Rect r{1, 2, 4, 6};
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  EXPECT_EQ(r.center(), Vector2(3, 5));
  EXPECT_EQ(r.position(), Vector2(1, 2));
  EXPECT_EQ(r.size(), Vector2(4, 6));
  EXPECT_EQ(r.min(), Vector2(1, 2));
  EXPECT_EQ(r.max(), Vector2(5, 8));
  // MinMaxRect takes the two corners instead and derives the size 4 by 6.
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
  EXPECT_FALSE(Rect(1, 2, 4, 6.001f) == r);
}

TEST(RectGeometry, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
  const Rect r{0, 0, 2, 1};
  struct Case {
    Vector2 point;
    bool inside;
  };
  // With the maximum edges left out, a point on the border between two adjoining rectangles
  // belongs to one of them, not both.
  const Case cases[] = {{{0, 0}, true},     {{1, 0.5f}, true}, {{1.999f, 0.999f}, true},
                        {{2, 0.5f}, false}, {{1, 1}, false},   {{-0.001f, 0.5f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(r.Contains(c.point), c.inside);
  }
  // Width 3 and height 2 cover the cells 0 to 2 across and 0 to 1 up.
  const RectInt cells{0, 0, 3, 2};
  EXPECT_TRUE(cells.Contains({0, 0}));
  EXPECT_TRUE(cells.Contains({2, 1}));
  EXPECT_FALSE(cells.Contains({3, 1}));
  EXPECT_FALSE(cells.Contains({2, 2}));
}

TEST(RectGeometry, OverlapNeedsSharedArea) {
  const Rect r{0, 0, 2, 2};
  struct Case {
    Rect other;
    bool overlaps;
  };
  // {2, 0, 1, 1} starts exactly where r ends, so the two share an edge but no area.
  const Case cases[] = {{{1, 1, 2, 2}, true},   {{0.5f, 0.5f, 1, 1}, true}, {{2, 0, 1, 1}, false},
                        {{0, -1, 2, 1}, false}, {{-5, -5, 20, 20}, true},   {{3, 3, 1, 1}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    // Overlap must not depend on which rectangle is asked.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  EXPECT_TRUE(RectInt(0, 0, 2, 2).Overlaps({1, 1, 2, 2}));
  EXPECT_FALSE(RectInt(0, 0, 2, 2).Overlaps({2, 0, 2, 2}));
  EXPECT_EQ(RectInt(INT_MAX, 0, 1, 1).xMax(), INT_MIN);  // wraps instead of overflowing
  EXPECT_EQ(RectInt(Vector2Int(1, 2), Vector2Int(3, 4)).max(), Vector2Int(4, 6));
  // The centre is a float vector, because half of an odd width is not a whole number.
  EXPECT_EQ(RectInt(0, 0, 3, 2).center(), Vector2(1.5f, 1));
  EXPECT_EQ(RectInt::MinMaxRect(1, 2, 4, 6), RectInt(1, 2, 3, 4));
}

// A box from (-1, 0, 1) to (3, 2, 5).
class BoundsBox : public testing::Test {
 protected:
  // The second argument is the full size; the box stores half of it as extents.
  Bounds box_{{1, 1, 3}, {4, 2, 4}};
};

TEST_F(BoundsBox, SizeCornersAndMinMax) {
  EXPECT_EQ(box_.extents, Vector3(2, 1, 2));
  EXPECT_EQ(box_.size(), Vector3(4, 2, 4));
  EXPECT_EQ(box_.min(), Vector3(-1, 0, 1));
  EXPECT_EQ(box_.max(), Vector3(3, 2, 5));
  Bounds other;
  other.SetMinMax({-1, 0, 1}, {3, 2, 5});
  EXPECT_EQ(other, box_);
  EXPECT_EQ(box_.ToString(), "Center: (1.00, 1.00, 3.00), Extents: (2.00, 1.00, 2.00)");
}

TEST_F(BoundsBox, GrowsToHoldPointsAndBoxes) {
  // The calls build on each other. This point lifts the top from 2 to 5 and lowers the minimum z
  // from 1 to 0, leaving the other sides alone.
  box_.Encapsulate(Vector3(0, 5, 0));
  EXPECT_EQ(box_.min(), Vector3(-1, 0, 0));
  EXPECT_EQ(box_.max(), Vector3(3, 5, 5));
  box_.Encapsulate(Vector3(1, 1, 1));  // already inside: no change
  EXPECT_EQ(box_.max(), Vector3(3, 5, 5));
  // This box spans 9 to 11 in x and -1 to 1 in y and z.
  box_.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(box_.max(), Vector3(11, 5, 5));
  EXPECT_EQ(box_.min(), Vector3(-1, -1, -1));
  // Expand adds to the full size, so each face moves out by half the amount: 2 moves the minimum
  // from -1 to -2.
  box_.Expand(2);
  EXPECT_EQ(box_.min(), Vector3(-2, -2, -2));
  box_.Expand(Vector3(0, 2, 0));
  EXPECT_EQ(box_.max(), Vector3(12, 7, 6));
}

TEST_F(BoundsBox, ContainsIntersectsAndMeasuresDistance) {
  struct Case {
    Vector3 point;
    bool inside;
    Vector3 closest;
    float sqrDistance;
  };
  // The distance is measured to the closest point of the box: (-2, -1, 0) is 1 away on each axis,
  // so its square is 3. Inside points are their own closest point at distance 0.
  const Case cases[] = {{{1, 1, 3}, true, {1, 1, 3}, 0},
                        {{3, 2, 5}, true, {3, 2, 5}, 0},  // a corner is inside
                        {{5, 1, 3}, false, {3, 1, 3}, 4},
                        {{-2, -1, 0}, false, {-1, 0, 1}, 3},
                        {{1, 4, 3}, false, {1, 2, 3}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(box_.Contains(c.point), c.inside);
    EXPECT_EQ(box_.ClosestPoint(c.point), c.closest);
    EXPECT_FLOAT_EQ(box_.SqrDistance(c.point), c.sqrDistance);
  }
  EXPECT_TRUE(box_.Intersects(Bounds({4, 1, 3}, {2, 2, 2})));  // touching faces
  EXPECT_TRUE(box_.Intersects(Bounds({1, 1, 3}, {0.5f, 0.5f, 0.5f})));
  // This box starts at x = 4.5 - 1 = 3.5, beyond the maximum of 3.
  EXPECT_FALSE(box_.Intersects(Bounds({4.5f, 1, 3}, {2, 2, 2})));
  EXPECT_FALSE(box_.Intersects(Bounds({1, 1, 8}, {2, 2, 2})));
}

}  // namespace
}  // namespace engine
