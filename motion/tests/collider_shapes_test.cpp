/*
 * Checks the layout builders that size and place colliders on child objects, and the tube placer
 * that chains parts end to end. The layout tests make the children first, then add the builder,
 * set its fields and call UpdateLayout, so the numbers can be compared without running a frame.
 * The tube placer does its work during a frame, so its tests arrange the parts and call Tick.
 * Their fixture switches scene editing on, since some of these components remove themselves from a
 * running game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/editing.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/testing/fixture.h"
#include "motion/layout/collider_shape_builders.h"
#include "motion/layout/tube_placer.h"

namespace wx {
namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Vector3;

class ColliderShapesTest : public engine::testing::EngineTest {
 protected:
  // Compares by distance, because sines, cosines and rotations leave small float errors; the
  // message gives both vectors, which the bare distance would not.
  void ExpectNear(Vector3 actual, Vector3 expected) const {
    EXPECT_LT((actual - expected).magnitude(), 1e-4f) << engine::ToText(actual) << " vs " << engine::ToText(expected);
  }
};

TEST_F(ColliderShapesTest, APointsLineSpansEachSegmentAndClosesItsCorners) {
  engine::GameObject* line = Make("line");
  // Points along the forward axis, then a right angle to the side.
  const Vector3 points[] = {{0, 0, 1}, {0, 0, 2}, {1, 0, 2}};
  std::vector<BoxCollider*> boxes;
  for (const Vector3& p : points) {
    engine::GameObject* point = Make("point", line);
    point->transform()->SetLocalPosition(p);
    boxes.push_back(point->AddComponent<BoxCollider>());
  }
  auto* shape = line->AddComponent<PointsLineCollider>(false);
  shape->localUpAxis = Vector3Axis(Vector3Axis::AxisTypes::Y);
  shape->UpdateLayout();
  // Each child looks back at the point before it; the straight joint adds nothing, the right angle
  // adds tan 45 * 0.1 to both boxes that meet there.
  ExpectNear(boxes[0]->size(), {0.2f, 0.2f, 1});
  // The child's forward axis points back along the segment, so the box centre lies at plus half
  // the length, not minus.
  ExpectNear(boxes[0]->center(), {0, 0, 0.5f});
  ExpectNear(boxes[1]->size(), {0.2f, 0.2f, 1.1f});
  // This box grows by 0.1 behind its own point, where the corner is, so its centre moves back by
  // half of that: 0.5 - 0.05.
  ExpectNear(boxes[1]->center(), {0, 0, 0.45f});
  ExpectNear(boxes[2]->size(), {0.2f, 0.2f, 1.1f});
  // Here the corner is at the far end, so the same 0.1 moves the centre forward: 0.5 + 0.05.
  ExpectNear(boxes[2]->center(), {0, 0, 0.55f});
  // The helper alone gives the joint's share: half the width of 0.2 times tan 45.
  EXPECT_NEAR(PointsLineCollider::GetWeldBoxesOffsetZ(boxes[1]->transform(), boxes[2]->transform(), 0.2f), 0.1f, 1e-5f);
}

TEST_F(ColliderShapesTest, TheFirstCapsuleReachesBeyondTheOriginByTheOffsetPlusItsCap) {
  engine::GameObject* line = Make("line");
  engine::GameObject* point = Make("point", line);
  point->transform()->SetLocalPosition({0, 0, 2});
  auto* capsule = point->AddComponent<CapsuleCollider>();
  auto* shape = line->AddComponent<PointsLineCollider>(false);
  shape->lengthOffsetToOrigin = 0.5f;
  shape->localUpAxis = Vector3Axis(Vector3Axis::AxisTypes::Y);
  shape->UpdateLayout();
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_FLOAT_EQ(capsule->radius(), 0.1f);
  // Length 2 to the origin, plus a cap of 0.1 at each end, plus the offset of 0.5. Along the
  // child's forward axis the capsule runs from -0.1 to 2.6, which puts its centre at 1.25.
  EXPECT_FLOAT_EQ(capsule->height(), 2 + 0.2f + 0.5f);
  ExpectNear(capsule->center(), {0, 0, 1.25f});
}

TEST_F(ColliderShapesTest, MirroringGivesLaterChildrenTheNegatedPlacesOfEarlierOnes) {
  engine::GameObject* line = Make("line");
  std::vector<engine::Transform*> children;
  for (int i = 0; i < 7; ++i) {
    engine::GameObject* point = Make("point", line);
    point->transform()->SetLocalPosition({static_cast<float>(i + 1), 0, static_cast<float>(i)});
    children.push_back(point->transform());
  }
  auto* shape = line->AddComponent<PointsLineCollider>(false);
  shape->localOrigin = {5, 0, 5};
  shape->UpdateLayout();
  // The default start index 99 mirrors nothing.
  EXPECT_EQ(children[6]->localPosition(), Vector3(7, 0, 6));
  shape->mirrorChildren = true;
  // Pairs run outwards from the start index: child i takes the place of child 5 - i, so 3 copies
  // 2, 4 copies 1 and 5 copies 0. Child 6 has no partner left and mirrors localOrigin instead. In
  // this set-up x changes sign while z is kept.
  shape->mirrorChildStartIndex = 3;
  shape->UpdateLayout();
  EXPECT_EQ(children[3]->localPosition(), Vector3(-3, 0, 2));
  EXPECT_EQ(children[4]->localPosition(), Vector3(-2, 0, 1));
  EXPECT_EQ(children[5]->localPosition(), Vector3(-1, 0, 0));
  EXPECT_EQ(children[6]->localPosition(), Vector3(-5, 0, 5));
}

TEST_F(ColliderShapesTest, ACylinderOfFourSlabsTurnsEachByFortyFiveDegrees) {
  engine::GameObject* cylinder = Make("cylinder");
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(Make("slab", cylinder)->AddComponent<BoxCollider>());
  auto* shape = cylinder->AddComponent<RingBoxesCylinderCollider>(false);
  shape->childAlignment = RingBoxesCylinderCollider::ChildAlignment::Bottom;
  shape->UpdateLayout();
  // Each slab supplies two opposite faces, so four slabs make an eight-sided prism and half a face
  // spans 360 / 16 = 22.5 degrees. The slab's corners lie on a circle of radius 2: width 2 * 2
  // sin, depth 2 * 2 cos.
  const float half = 22.5f * engine::Mathf::Deg2Rad;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(boxes[i]->size(), {4 * std::sin(half), 3, 4 * std::cos(half)});
    EXPECT_NEAR(boxes[i]->transform()->localEulerAngles().y, 45.f * static_cast<float>(i), 1e-3);
    // Bottom alignment lifts the slabs by half their height of 3, so that they stand on the
    // parent's origin.
    ExpectNear(boxes[i]->transform()->localPosition(), {0, 1.5f, 0});
  }
}

TEST_F(ColliderShapesTest, ATubeSkipsChildrenWithoutBoxesAndWallsItsHole) {
  engine::GameObject* tube = Make("tube");
  engine::GameObject* first = Make("first", tube);
  Make("bare", tube)->transform()->SetLocalPosition({9, 9, 9});
  engine::GameObject* second = Make("second", tube);
  for (engine::GameObject* o : {first, second})
    for (int i = 0; i < 4; ++i) o->AddComponent<BoxCollider>();
  auto* shape = tube->AddComponent<RingBoxesTubeCollider>(false);
  shape->UpdateLayout();
  EXPECT_EQ(tube->transform()->GetChild(1)->localPosition(), Vector3(9, 9, 9));
  // Two children with four walls each give eight walls, 45 degrees apart. The bare child takes no
  // place in that count; otherwise the turn here would be different.
  EXPECT_NEAR(second->transform()->localEulerAngles().y, 45, 1e-3);
  const float half = 22.5f * engine::Mathf::Deg2Rad;
  // The wall reaches from the hole's radius of 1 to the middle of the outer face at 2 cos 22.5,
  // about 1.848, so it is about 0.848 thick and centred halfway between.
  const float wall = 2 * std::cos(half) - 1;
  const std::vector<BoxCollider*> walls = second->GetComponents<BoxCollider>();
  ExpectNear(walls[0]->size(), {4 * std::sin(half), 3, wall});
  ExpectNear(walls[0]->center(), {0, 0, 1 + wall / 2});
  // The fourth wall stands on the negative x side, so thickness and chord width trade axes.
  ExpectNear(walls[3]->size(), {wall, 3, 4 * std::sin(half)});
  ExpectNear(walls[3]->center(), {-(1 + wall / 2), 0, 0});

  // A single child gets walls of no chord width.
  engine::DestroyImmediate(second);
  // The bare child is still under the tube, so a single child means one that has boxes.
  shape->UpdateLayout();
  EXPECT_FLOAT_EQ(first->GetComponent<BoxCollider>()->size().x, 0);
}

TEST_F(ColliderShapesTest, TheEditorsShapeSettingsLeaveTheRunningGame) {
  engine::GameObject* object = Make("shape");
  const engine::Ref<BoxColliderByPoints> points(object->AddComponent<BoxColliderByPoints>());
  const engine::Ref<ChamferCubeCollider> cube(object->AddComponent<ChamferCubeCollider>());
  // The references turn false once the components are destroyed, which takes a frame to show.
  Tick();
  EXPECT_FALSE(points);
  EXPECT_FALSE(cube);
  engine::Editing::SetEditingScenes(world(), true);
  const engine::Ref<ChamferPlaneCollider> plane(object->AddComponent<ChamferPlaneCollider>());
  Tick();
  EXPECT_TRUE(plane);
}

class TubePlacerTest : public engine::testing::EngineTest {
 protected:
  TubePlacerTest() { engine::Editing::SetEditingScenes(world(), true); }
  // Makes a part one unit long along its own forward axis; endRotation turns whatever is chained
  // after it.
  TubePart* Part(engine::GameObject* placer, Vector3 endRotation = Vector3::zero) {
    auto* part = Make("part", placer)->AddComponent<TubePart>();
    part->endPosition = {0, 0, 1};
    part->endRotation = endRotation;
    return part;
  }
};

TEST_F(TubePlacerTest, EachActivePartStartsWhereTheOneBeforeItEnds) {
  engine::GameObject* placer = Make("placer");
  placer->AddComponent<TubePlacer>();
  TubePart* a = Part(placer);
  TubePart* b = Part(placer, {0, 90, 0});
  TubePart* skipped = Part(placer);
  TubePart* c = Part(placer);
  TubePart* d = Part(placer);
  skipped->gameObject()->SetActive(false);
  skipped->transform()->SetPosition({5, 5, 5});
  Tick();
  const auto near = [](Vector3 x, Vector3 y) { return (x - y).magnitude() < 1e-4f; };
  EXPECT_TRUE(near(a->transform()->position(), {0, 0, 0}));
  EXPECT_TRUE(near(b->transform()->position(), {0, 0, 1}));
  // b turns the chain to the right: the inactive part is passed over.
  EXPECT_TRUE(near(c->transform()->position(), {0, 0, 2}));
  EXPECT_TRUE(near(c->transform()->forward(), {1, 0, 0}));
  EXPECT_TRUE(near(d->transform()->position(), {1, 0, 2}));
  // Compared exactly, since an inactive part must not be written to at all.
  EXPECT_EQ(skipped->transform()->position(), Vector3(5, 5, 5));

  // Something kept at the tube's end follows it there.
  engine::GameObject* cap = Make("cap");
  auto* follower = cap->AddComponent<PositionByTube>();
  follower->target = cap->transform();
  follower->tube = placer->GetComponent<TubePlacer>();
  // The last part starts at x = 1 and runs one unit along x, so the tube ends at x = 2.
  Tick();
  EXPECT_TRUE(near(cap->transform()->position(), {2, 0, 2}));
}

TEST_F(TubePlacerTest, PositionByTubeLeavesTheRunningGame) {
  engine::Editing::SetEditingScenes(world(), false);
  const engine::Ref<PositionByTube> follower(Make("cap")->AddComponent<PositionByTube>());
  Tick();
  EXPECT_FALSE(follower);
}

}  // namespace
}  // namespace wx
