/*
 * Checks path components against points whose results can be worked out by hand: positions,
 * headings, list edits, nearest-point searches and points taken from scene objects. Every test but
 * the last fills an array path through the fixture's Path and queries it at once, because its
 * answers follow the current points and curve type without a frame passing. The transform path
 * differs: its points are copied from transforms in the per-frame update, so the last test has to
 * Tick after each change before it reads them.
 */
#include "media/paths/bezier_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::LogType;
using engine::Quaternion;
using engine::Vector3;
using Curve = BezierPath::CurveTypes;

class BezierPathTest : public engine::testing::EngineTest {
 protected:
  BezierPathOfArrayPoints* Path(std::vector<Vector3> points, Curve curve = Curve::Bezier) {
    auto* path = Make("path")->AddComponent<BezierPathOfArrayPoints>();
    // Away from the origin and from the points used below, so that a result of (7, 7, 7) shows the
    // fallback to the object's own position rather than a zero vector.
    path->transform()->SetPosition({7, 7, 7});
    path->points = std::move(points);
    path->curveType = curve;
    return path;
  }
};

TEST_F(BezierPathTest, PositionsOnShortAndBezierPaths) {
  const Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 0}, p3{6, 4, 0};
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    Curve curve;
    float progress;
    Vector3 expected;
  };
  // Four Bezier points make two parabolas that meet at the midpoint of p1 and p2, (3, 2, 0).
  // Progress 0.25 is halfway through the first: a quarter of p0, half of p1 and a quarter of the
  // midpoint give (1.75, 2.5, 0). Three points at 1.5 are weighted 0.25, -1.5 and 2.25, hence (6,
  // -6, 0).
  const std::vector<Case> cases = {
      {"no points: the object's own position", {}, Curve::Bezier, 0.3f, {7, 7, 7}},
      {"one point", {p1}, Curve::CatmullRom, 0.8f, p1},
      {"two points blend straight", {p0, p2}, Curve::CatmullRom, 0.25f, {1, 0, 0}},
      {"two points clamp the progress", {p0, p2}, Curve::Bezier, 1.5f, p2},
      {"three points are one parabola", {p0, p1, p2}, Curve::Bezier, 0.5f, {2, 2, 0}},
      {"three points extrapolate beyond the end", {p0, p1, p2}, Curve::Bezier, 1.5f, {6, -6, 0}},
      {"four points end on the last point", {p0, p1, p2, p3}, Curve::Bezier, 1.5f, p3},
      {"four points start on the first point", {p0, p1, p2, p3}, Curve::Bezier, -0.5f, p0},
      {"four points: the second piece starts on the inner midpoint", {p0, p1, p2, p3}, Curve::Bezier, 0.5f, {3, 2, 0}},
      {"four points: inside the first piece", {p0, p1, p2, p3}, Curve::Bezier, 0.25f, {1.75f, 2.5f, 0}},
      {"catmull-rom passes through the inner point", {p0, p1, p2}, Curve::CatmullRom, 0.5f, p1},
      {"catmull-rom clamps the progress", {p0, p1, p2}, Curve::CatmullRom, 1.5f, p2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BezierPathOfArrayPoints* path = Path(c.points, c.curve);
    EXPECT_EQ(path->GetPositionOnPath(c.progress), c.expected)
        << path->GetPositionOnPath(c.progress).x << ", " << path->GetPositionOnPath(c.progress).y;
  }
}

TEST_F(BezierPathTest, ACatmullRomPathPassesThroughEveryPointAndAClosedOneJoinsSmoothly) {
  const std::vector<Vector3> square = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}};
  BezierPathOfArrayPoints* path = Path(square, Curve::CatmullRom);
  // Five points bound four spans of equal progress, so point k lies at k / 4.
  for (size_t k = 0; k < square.size(); ++k)
    EXPECT_EQ(path->GetPositionOnPath(static_cast<float>(k) / 4), square[k]) << k;
  // Closed, the curve leaves the seam the way it arrives; open, it would head along the first
  // side and arrive along the last.
  auto seamAngle = [&] {
    const Vector3 leaving = path->GetPositionOnPath(0.001f) - path->GetPositionOnPath(0);
    const Vector3 arriving = path->GetPositionOnPath(1) - path->GetPositionOnPath(0.999f);
    return Vector3::Angle(leaving, arriving);
  };
  EXPECT_LT(seamAngle(), 1.f);
  // The path counts as closed because its last point repeats the first. Moving that point opens
  // it: the curve now leaves along +x and arrives along -z, about 90 degrees apart.
  path->points.back() = {0, 0, 1};
  EXPECT_GT(seamAngle(), 80.f);
}

TEST_F(BezierPathTest, TheLookRotationFollowsTheCurveAhead) {
  BezierPathOfArrayPoints* path = Path({{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(path->GetLookRotationOnPath(0.5f), Quaternion::LookRotation(Vector3::forward));
  path->points = {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}};
  // At the end, the chord from 0.99 to 1.
  const Vector3 chord = path->GetPositionOnPath(1) - path->GetPositionOnPath(0.99f);
  EXPECT_EQ(path->GetLookRotationOnPath(1), Quaternion::LookRotation(chord));
  // Progress past the end keeps the final heading, although the position of a three-point Bezier
  // path goes on along the parabola.
  EXPECT_EQ(path->GetLookRotationOnPath(3), Quaternion::LookRotation(chord));
  // Coinciding points give a chord of zero length, which has no direction to look along.
  path->points = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
  EXPECT_EQ(path->GetLookRotationOnPath(0.5f), Quaternion::identity) << "a path that does not move";
}

TEST_F(BezierPathTest, EditingTheArrayIgnoresIndexesOutsideIt) {
  BezierPathOfArrayPoints* path = Path({{0, 0, 0}, {1, 0, 0}});
  // With two points, index 2 is the first one past the end.
  path->SetPoint(2, {9, 9, 9});
  path->SetPoint(-1, {9, 9, 9});
  path->RemovePointAt(2);
  EXPECT_EQ(path->Points(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
  path->SetPoint(1, {3, 4, 0});
  path->AddPoint({3, 4, 5});
  path->RemovePointAt(0);
  EXPECT_EQ(path->Points(), (std::vector<Vector3>{{3, 4, 0}, {3, 4, 5}}));
  // The points left are (3, 4, 0) and (3, 4, 5), 5 apart along z.
  EXPECT_FLOAT_EQ(path->EstimatedLength(), 5);
  path->curveType = Curve::CatmullRom;
  EXPECT_FLOAT_EQ(path->EstimatedLength(), 5) << "whatever the curve type";
  path->ClearPoints();
  EXPECT_FLOAT_EQ(path->EstimatedLength(), 0);
}

TEST_F(BezierPathTest, TheFindersTakeTheNearestPointsInListOrder) {
  BezierPathOfArrayPoints* path = Path({{0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {6, 0, 0}});
  // (4, 0, 0) and (6, 0, 0) are equally far from the target; the earlier entry wins.
  EXPECT_EQ(path->FindNearestPathPoint({5, 1, 0}), Vector3(4, 0, 0)) << "the first of equals";
  // The two nearest points need not be neighbours in the list: here they are entries 1 and 3.
  const auto segment = path->FindNearestPathSegment({9, 0, 0});
  EXPECT_EQ(segment[0], Vector3(10, 0, 0));
  EXPECT_EQ(segment[1], Vector3(6, 0, 0));

  path->points = {{1, 0, 0}, {2, 0, 0}};
  // The pair comes back in list order, not by distance: (2, 0, 0) is nearer but stands second.
  EXPECT_EQ(path->FindNearestPathSegment({50, 0, 0})[0], Vector3(1, 0, 0));
  path->points = {{1, 0, 0}};
  // One point cannot make a segment, so both ends fall back to the object's position and a warning
  // is logged.
  const auto own = path->FindNearestPathSegment({0, 0, 0});
  EXPECT_EQ(own[0], Vector3(7, 7, 7));
  EXPECT_EQ(own[1], Vector3(7, 7, 7));
  EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{"Path points must be greater than 2"});
  path->points.clear();
  EXPECT_EQ(path->FindNearestPathPoint({1, 1, 1}), Vector3(7, 7, 7));
}

TEST_F(BezierPathTest, ATransformPathFollowsItsObjectsEveryFrame) {
  engine::GameObject* root = Make("root");
  auto* path = root->AddComponent<BezierPathOfTransformPoints>();
  path->closed = true;
  // Placed before the children exist, since moving a parent later would carry them along and
  // change the positions expected below.
  root->transform()->SetPosition({0, 1, 0});
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* child = Make("point", root);
    child->transform()->SetPosition({static_cast<float>(k), 1, 0});
    child->transform()->SetRotation(Quaternion::Euler(0, 90.f * static_cast<float>(k), 0));
  }
  EXPECT_TRUE(path->Points().empty()) << "rebuilt in the per-frame update";
  Tick();
  // The root, its three children and the root again to close the path.
  ASSERT_EQ(path->Points().size(), 5u);
  EXPECT_EQ(path->points[1], Vector3(1, 1, 0));
  EXPECT_EQ(path->points[4], path->points[0]);
  EXPECT_EQ(path->PointRotations[2], Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(path->PointRotations[4], path->PointRotations[0]);

  // Child 2 supplies point 3, because the root itself is point 0.
  root->transform()->GetChild(2)->SetPosition({9, 9, 9});
  Tick();
  EXPECT_EQ(path->points[3], Vector3(9, 9, 9));

  // Listed transforms: a missing one copies the entry before it, a missing first the object.
  path->pointsByChildren = false;
  path->closed = false;
  engine::GameObject* a = Make("a");
  a->transform()->SetPosition({5, 0, 0});
  engine::GameObject* gone = Make("gone");
  // Destroyed before the Tick, so the first and last entries are already missing when the points
  // are rebuilt. The first becomes the root's (0, 1, 0), the last repeats a's (5, 0, 0).
  path->transformPoints = {gone->transform(), a->transform(), gone->transform()};
  engine::DestroyImmediate(gone);
  Tick();
  EXPECT_EQ(path->points, (std::vector<Vector3>{{0, 1, 0}, {5, 0, 0}, {5, 0, 0}}));
}

}  // namespace
}  // namespace wx
