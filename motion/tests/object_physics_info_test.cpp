/*
 * Builds small rigs of floating unit boxes and checks what ObjectPhysicsInfo reports about them:
 * joint groups, mass and speeds, stillness, bounds, and the closest colliders of two hierarchies.
 * Apart from the bare root in the bounds test, the bodies are put under a root first and the info
 * is then made from that root's transform. Later changes to velocity, enabled state or the life of
 * a body show through the same info, save where bounds are cached. The distance tests search from
 * one info to another, first within a call and then as a routine spread over frames.
 */
#include "motion/physics/object_physics_info.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/physics/joint.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "framework/math/math_addons.h"

namespace wx {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Runs routines.
class Runner : public engine::Behaviour {};

class ObjectPhysicsInfoTest : public engine::testing::EngineTest {
 protected:
  // A floating body under the root with a unit box, at a position.
  Rigidbody* Part(GameObject* root, std::string name, Vector3 position) {
    GameObject* part = Make(std::move(name), root);
    // This is a world position, set after parenting. The bounds test puts its root at x 7 and
    // still expects a part given 0 to sit around the world's origin.
    part->transform()->SetPosition(position);
    auto* body = part->AddComponent<Rigidbody>();
    // Gravity would pull the boxes away from these positions in the tests that tick, and their
    // bounds and distances would no longer be the worked numbers.
    body->SetUseGravity(false);
    part->AddComponent<BoxCollider>();
    return body;
  }
};

TEST_F(ObjectPhysicsInfoTest, BodiesJoinedToAThirdMakeOneGroupWhicheverComesFirst) {
  // a and b share no joint with each other, so only the hub can bring them together. With the hub
  // created last, both come before the body that links them.
  for (bool thirdFirst : {false, true}) {
    GameObject* root = Make("rig");
    Rigidbody* third = nullptr;
    if (thirdFirst) third = Part(root, "hub", {0, 0, 0});
    Rigidbody* a = Part(root, "a", {2, 0, 0});
    Rigidbody* b = Part(root, "b", {-2, 0, 0});
    if (!thirdFirst) third = Part(root, "hub", {0, 0, 0});
    a->gameObject()->AddComponent<engine::FixedJoint>()->SetConnectedBody(third);
    b->gameObject()->AddComponent<engine::HingeJoint>()->SetConnectedBody(third);
    Rigidbody* loner = Part(root, "loner", {0, 5, 0});
    ObjectPhysicsInfo info(root->transform());
    // The loner has no joint, so it forms no group of one and looking it up gives null, as a null
    // body does.
    ASSERT_EQ(info.ConnectedRigidbodyGroups().size(), 1u) << thirdFirst;
    const auto& group = info.ConnectedRigidbodyGroups()[0];
    EXPECT_EQ(group.rigidbodies.size(), 3u) << thirdFirst;
    EXPECT_EQ(info.GetConnectedRigidbodyGroupFor(b), &group);
    EXPECT_EQ(info.GetConnectedRigidbodyGroupFor(loner), nullptr);
    EXPECT_EQ(info.GetConnectedRigidbodyGroupFor(nullptr), nullptr);
    // Created as a, b, hub, yet listed as a, hub, b: a joint's connected body follows the body
    // that owns the joint. The text is checked just for this order of creation.
    if (!thirdFirst) {
      EXPECT_EQ(group.ToString(), "Connected [a (Rigidbody), hub (Rigidbody), b (Rigidbody)]");
    }
    DestroyImmediate(root);
  }
}

TEST_F(ObjectPhysicsInfoTest, MassAndSpeedsOfTheBodies) {
  GameObject* root = Make("rig");
  const float speeds[] = {1, 5, 2};
  const float masses[] = {2, 3, 3};
  float x = 0;
  for (int i = 0; i < 3; ++i) {
    // x becomes 3, 6 and 9, so the unit boxes stand clear of each other.
    Rigidbody* body = Part(root, "part " + std::to_string(i), {x += 3, 0, 0});
    body->SetVelocity({0, speeds[i], 0});
    body->SetAngularVelocity({speeds[i] / 2, 0, 0});
    body->SetMass(masses[i]);
  }
  ObjectPhysicsInfo info(root->transform());
  // Part 1 is the fastest in both ways: speed 5, and half of that, 2.5, as its angular speed. The
  // masses add up as 2 + 3 + 3 = 8.
  EXPECT_EQ(info.RigidbodiesMaxSpeed(), 5);
  EXPECT_EQ(info.RigidbodiesMaxAngularSpeed(), 2.5f);
  EXPECT_EQ(info.TotalMass(), 8);
  EXPECT_EQ(info.GetRigidbodyWithMaxMass()->name(), "part 1");  // the earlier of the two of 3
  // The limits are inclusive: a body at exactly 5 and 2.5 still counts as motionless. With 4.9 the
  // linear speed alone is over, and that is enough to fail.
  EXPECT_TRUE(info.IsMotionless(5, 2.5f));
  EXPECT_FALSE(info.IsMotionless(4.9f, 2.5f));
  // A destroyed body no longer counts.
  DestroyImmediate(info.Rigidbodies()[1]->gameObject());
  // Without part 1 the speeds left are 1 and 2 and the masses 2 and 3. The same info is asked
  // again, so its figures are worked out from the bodies still alive.
  EXPECT_EQ(info.RigidbodiesMaxSpeed(), 2);
  EXPECT_EQ(info.TotalMass(), 5);

  // With no bodies the maximum is 0 and the heaviest is null, so a caller has to check the pointer
  // before using it.
  ObjectPhysicsInfo empty(Make("nothing")->transform());
  EXPECT_EQ(empty.RigidbodiesMaxSpeed(), 0);
  EXPECT_EQ(empty.GetRigidbodyWithMaxMass(), nullptr);
}

TEST_F(ObjectPhysicsInfoTest, TheMotionlessProgressGrowsWithTheSpeed) {
  GameObject* root = Make("rig");
  Rigidbody* body = Part(root, "part", {0, 0, 0});
  ObjectPhysicsInfo info(root->transform());
  const struct {
    float speed;
    float errorScale;
    float progress;
  } cases[] = {
      {1.5f, 0.5f, 0.5f},  // halfway from 1 (maxSpeed × errorScale) to 2 (maxSpeed)
      {1.5f, 1, 0},        // the two ends the same
      {0.5f, 0.5f, 0},     // at rest: 0
      {3, 0.5f, 1},        // moving: 1
  };
  for (const auto& c : cases) {
    body->SetVelocity({c.speed, 0, 0});
    // Progress is (speed - low) / (2 - low), held between 0 and 1, where low is 2 × errorScale.
    // For 1.5 and 0.5 that is (1.5 - 1) / (2 - 1) = 0.5. With a scale of 1 the range has no width,
    // and a speed below it still has to give 0 and not a division by zero. The body does not spin,
    // so the angular limit of 100 plays no part.
    EXPECT_EQ(info.GetMotionlessProgress(2, 100, c.errorScale), c.progress) << c.speed << " " << c.errorScale;
  }
}

TEST_F(ObjectPhysicsInfoTest, TheBoundsHoldTheCollidersThatTakePart) {
  GameObject* root = Make("rig");
  root->transform()->SetPosition({7, 0, 0});
  ObjectPhysicsInfo bare(root->transform());
  // With no collider to enclose, the result is a box of no size at the root's position, not one at
  // the world's origin.
  EXPECT_EQ(bare.GetColliderBounds(false), engine::Bounds({7, 0, 0}, Vector3::zero));

  Part(root, "a", {0, 0, 0});
  Rigidbody* b = Part(root, "b", {4, 2, 0});
  auto* trigger = Make("sensor", root)->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->transform()->SetPosition({0, -10, 0});
  ObjectPhysicsInfo info(root->transform());
  // True leaves triggers out. The two boxes span -0.5 to 4.5 in x and -0.5 to 2.5 in y, which
  // gives centre (2, 1, 0) and size (5, 3, 1).
  EXPECT_EQ(info.GetColliderBounds(true), engine::Bounds({2, 1, 0}, {5, 3, 1}));
  // With triggers counted, the sensor's sphere of radius 0.5 at y -10 pulls the lower corner down
  // to -10.5.
  EXPECT_EQ(info.GetColliderBounds(false).min(), Vector3(-0.5f, -10.5f, -0.5f));
  b->GetComponent<Collider>()->SetEnabled(false);
  // A disabled collider drops out at once, leaving the unit box around the origin.
  EXPECT_EQ(info.GetColliderBounds(true), engine::Bounds({0, 0, 0}, {1, 1, 1}));
  // The cached bounds are worked out again only after a physics step.
  const engine::Bounds cached = info.GetCachedColliderBounds(true);
  // Switching b on again widens the true bounds, but no physics step has run, so the cached call
  // must still return the box of a alone.
  b->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(info.GetCachedColliderBounds(true), cached);
  Tick(0.02f);
  EXPECT_EQ(info.GetCachedColliderBounds(true), engine::Bounds({2, 1, 0}, {5, 3, 1}));
}

TEST_F(ObjectPhysicsInfoTest, TheDistanceSearchFindsTheClosestPair) {
  GameObject* left = Make("left");
  // The far box comes first on this side, so a search that kept its first pair would give the
  // wrong answer.
  Part(left, "left far", {-6, 0, 0});
  Rigidbody* leftNear = Part(left, "left near", {-2, 0, 0});
  GameObject* right = Make("right");
  Rigidbody* rightNear = Part(right, "right near", {2, 1, 0});
  Part(right, "right far", {6, 0, 0});
  ObjectPhysicsInfo a(left->transform()), b(right->transform());

  float sqrDistance = 0;
  Collider* self = nullptr;
  Collider* other = nullptr;
  Vector3 selfPoint, otherPoint;
  a.DistanceCalculator().GetDistanceInfoTo(&b, sqrDistance, self, selfPoint, other, otherPoint, false);
  EXPECT_EQ(self, leftNear->GetComponent<Collider>());
  EXPECT_EQ(other, rightNear->GetComponent<Collider>());
  EXPECT_NEAR(sqrDistance, 3 * 3, 1e-3f);  // 1.5 to -1.5 along x, the boxes overlapping in y
  // The nearest faces are parallel and the closest points may lie anywhere along z, so the test
  // checks just their x.
  EXPECT_EQ(selfPoint.x, -1.5f);
  EXPECT_EQ(otherPoint.x, 1.5f);
  ASSERT_EQ(a.DistanceCalculator().distanceInfoCaches().size(), 1u);

  // Against itself 0, against none the largest float; a trigger-only hierarchy has nothing.
  EXPECT_EQ(a.DistanceCalculator().GetSqrDistanceTo(&a, false), 0);
  // A missing target gives the same largest float as a search that finds no pair, so a plain
  // "closer than" test treats both as out of reach.
  EXPECT_EQ(a.DistanceCalculator().GetSqrDistanceTo(nullptr, false), detail::kMaxFloat);
  EXPECT_EQ(detail::kMaxFloat, 3.4028235e38f);
  GameObject* ghosts = Make("ghosts");
  Make("ghost", ghosts)->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  ObjectPhysicsInfo c(ghosts->transform());
  a.DistanceCalculator().GetDistanceInfoTo(&c, sqrDistance, self, selfPoint, other, otherPoint, false);
  // The variables still hold the result of the search against b. A search without a pair has to
  // overwrite them, with nulls for the colliders, or the old pair would look like the answer.
  EXPECT_EQ(sqrDistance, detail::kMaxFloat);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(other, nullptr);

  // Caches not renewed for a second go at the next search.
  RunFor(1.5f, 0.1f);
  // The entry for b was last used over a second ago and is dropped here, which leaves just one,
  // for c.
  a.DistanceCalculator().GetSqrDistanceTo(&c, false);
  ASSERT_EQ(a.DistanceCalculator().distanceInfoCaches().size(), 1u);
}

TEST_F(ObjectPhysicsInfoTest, TheTimeSlicedSearchGivesTheSameAnswerOverFrames) {
  // Farthest first, so that the walk takes several exact steps.
  GameObject* left = Make("left");
  GameObject* right = Make("right");
  // Counting down puts the pairs at x ±6, ±4 and ±2, so the closest pair, l0 and r0, is the last
  // to be reached.
  for (int i = 2; i >= 0; --i) {
    Part(left, "l" + std::to_string(i), {-2.f - 2 * i, 0, 0});
    Part(right, "r" + std::to_string(i), {2.f + 2 * i, 0, 0});
  }
  auto* runner = Make("runner")->AddComponent<Runner>();
  const struct {
    // A limit of 0 means the whole search is done before StartRoutine returns; a limit above 0
    // spreads it over frames.
    float maxTime;
    bool withinTheCall;
  } cases[] = {{0, true}, {10, false}};
  for (const auto& c : cases) {
    ObjectPhysicsInfo a(left->transform()), b(right->transform());
    // The expected value comes from an info of its own, so that a has cached nothing for b before
    // the routine begins.
    const float expected = ObjectPhysicsInfo(left->transform()).DistanceCalculator().GetSqrDistanceTo(&b, false);
    bool done = false;
    float found = -1;
    std::string pair;
    // The callback writes to locals of this pass by reference and the routine works on a, which is
    // local too. The routine therefore has to end before the pass does; the loop below ticks up to
    // 20 frames for it.
    runner->StartRoutine(a.DistanceCalculator().DelayGetDistanceInfoTo(
        &b,
        [&](float sqrDistance, Collider* self, Vector3, Collider* other, Vector3) {
          done = true;
          found = sqrDistance;
          pair = self->name() + " " + other->name();
        },
        c.maxTime, false));
    EXPECT_EQ(done, c.withinTheCall) << c.maxTime;
    int frames = 0;
    while (!done && frames < 20) {
      Tick(0.02f);
      ++frames;
    }
    // found starts at -1, which no squared distance can be, so a callback that never came would
    // show here.
    EXPECT_EQ(found, expected) << c.maxTime;
    EXPECT_EQ(pair, "l0 r0") << c.maxTime;
    if (!c.withinTheCall) {
      // Five of the nine pairs cost a frame. Going through the pairs in order and passing over
      // those no closer than the best so far leaves l2 r2 (gap 11), l2 r1 (9), l2 r0 (7), l1 r0
      // (5) and l0 r0 (3).
      EXPECT_EQ(frames, 5) << "one frame for each exact step";
    }
    EXPECT_EQ(a.DistanceCalculator().distanceInfoCaches().size(), 1u);
  }
}

TEST_F(ObjectPhysicsInfoTest, AMeshThatIsNotConvexIsLeftOutWithAWarning) {
  auto* mesh = world().resources().Create<engine::Mesh>("plate");
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh->triangles = {0, 1, 2};
  GameObject* left = Make("left");
  Part(left, "box", {-3, 0, 0});
  GameObject* right = Make("right");
  GameObject* plate = Make("plate", right);
  // The collider is never set convex, and that is what keeps it out of the search.
  plate->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  ObjectPhysicsInfo a(left->transform()), b(right->transform());
  // The box has no other partner, so leaving the plate out ends like a search with no pair: the
  // largest float, not an estimate.
  EXPECT_EQ(a.DistanceCalculator().GetSqrDistanceTo(&b, false), detail::kMaxFloat);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "None convex MeshCollider exist, distance calculation may be wrong: box (BoxCollider), "
                         "plate (MeshCollider)"));
}

}  // namespace
}  // namespace wx
