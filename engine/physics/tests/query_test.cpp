/*
 * Asks the physics world about rays, sweeps, overlaps, bounds and nearest points without running a
 * single step, so the answers must come from where the objects stand at that moment. Most tests
 * share a row of three unit boxes with faces at known places, which turns each expected distance
 * into a simple sum. Radii and limits are chosen just inside or just outside a touch, so that a
 * small error in a shape changes the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/tests/physics_fixture.h"

namespace engine {
namespace {

class QueryTest : public testing::PhysicsTest {
 protected:
  // Three boxes standing in a row along +x at 5, 10 and 15, on layers 0, 8 and 0.
  void Row() {
    // The boxes are one wide, so the faces towards the origin are at 4.5, 9.5 and 14.5.
    near_ = Box("near", {5, 0, 0}, Vector3::one, true);
    middle_ = Box("middle", {10, 0, 0}, Vector3::one, true);
    middle_->gameObject()->SetLayer(8);
    far_ = Box("far", {15, 0, 0}, Vector3::one, true);
  }
  // Null until Row has run, so a table that names these must be built after it.
  BoxCollider* near_ = nullptr;
  BoxCollider* middle_ = nullptr;
  BoxCollider* far_ = nullptr;
};

TEST_F(QueryTest, ARayHitsTheFirstColliderOnItsLayers) {
  Row();
  // A mask has one bit for each layer; its complement takes in all the others.
  const int onlyEight = 1 << 8;
  const int allButEight = ~onlyEight;
  struct Case {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    int mask;
    // Null stands for a miss, and the distance beside it is then not looked at.
    const Collider* expected;
    float distance;
  };
  // Distances run from the origin to the first face met: 14.5 - 7 = 7.5, or 20 - 15.5 = 4.5 from
  // behind. They are in world units whatever the length of the direction, so (3, 0, 0) gives 4.5
  // and not 1.5. A direction of zero length is a miss.
  const Case cases[] = {
      {"every layer", {0, 0, 0}, {1, 0, 0}, Physics::kInfinity, kAllLayers, near_, 4.5f},
      {"a ray not of unit length", {0, 0, 0}, {3, 0, 0}, Physics::kInfinity, kAllLayers, near_, 4.5f},
      {"only layer 8", {0, 0, 0}, {1, 0, 0}, Physics::kInfinity, onlyEight, middle_, 9.5f},
      {"layer 8 left out", {7, 0, 0}, {1, 0, 0}, Physics::kInfinity, allButEight, far_, 7.5f},
      {"too short", {0, 0, 0}, {1, 0, 0}, 4, kAllLayers, nullptr, 0},
      {"backwards", {20, 0, 0}, {-1, 0, 0}, Physics::kInfinity, kAllLayers, far_, 4.5f},
      {"beside the row", {0, 2, 0}, {1, 0, 0}, Physics::kInfinity, kAllLayers, nullptr, 0},
      {"no direction", {0, 0, 0}, {0, 0, 0}, Physics::kInfinity, kAllLayers, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, &hit, c.maxDistance, c.mask);
    EXPECT_EQ(found, c.expected != nullptr) << c.name;
    // After a miss there is no hit to compare, and a wrong miss has already been counted above.
    if (!found || !c.expected) continue;
    EXPECT_EQ(hit.collider, c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance) << c.name;
    // The face met looks back along the ray.
    EXPECT_EQ(hit.normal, Vector3(-c.direction.normalized().x, 0, 0)) << c.name;
  }
}

TEST_F(QueryTest, AnIgnoredLayerAndTriggersCanBeLeftOut) {
  Row();
  // Layer 2 is left out of rays unless asked for.
  near_->gameObject()->SetLayer(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, middle_);
  // Naming the layer in the mask brings it back, and here leaves out the others.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, Physics::kInfinity, 1 << 2));
  EXPECT_EQ(hit.collider, near_);
  // A trigger is hit unless the query leaves triggers out.
  middle_->SetIsTrigger(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, middle_);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, Physics::kInfinity, kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, far_);
}

TEST_F(QueryTest, AllHitsComeNearestFirst) {
  Row();
  // Shot from the far end, so the nearest first is the reverse of the order in which the boxes
  // were made.
  const std::vector<RaycastHit> hits = Physics::RaycastAll({20, 0, 0}, {-1, 0, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, far_);
  EXPECT_EQ(hits[1].collider, middle_);
  EXPECT_EQ(hits[2].collider, near_);
  // The ball's bottom is at 0.9 - 0.5 = 0.4, just under the tops at 0.5, so it meets all three.
  EXPECT_EQ(Physics::SphereCastAll({0, 0.9f, 0}, 0.5f, {1, 0, 0}).size(), 3u);
}

TEST_F(QueryTest, QueriesSeeWhereObjectsStandNow) {
  Row();
  // Moved and new colliders count before any step.
  near_->transform()->SetPosition({5, 3, 0});
  BoxCollider* fresh = Box("fresh", {2, 0, 0}, Vector3::one, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, near_);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, fresh);
  // Changing size and rotation must count at once too. Turned by 90 degrees, the length of 3 lies
  // along x and the face moves from 1.5 to 2 - 1.5 = 0.5; without the turn the distance would stay
  // 1.5.
  fresh->SetSize({1, 1, 3});
  fresh->transform()->SetLocalEulerAngles({0, 90, 0});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(QueryTest, APartOfABodyIsHitAsItself) {
  // A body of two parts: one on its object, one on a child two to the right.
  GameObject* object = Make("body");
  object->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* own = object->AddComponent<BoxCollider>();
  GameObject* child = Make("arm", object);
  child->transform()->SetLocalPosition({2, 0, 0});
  auto* arm = child->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, arm);
  // The collider is the child's, but the body is the one on the object above it.
  EXPECT_EQ(hit.rigidbody(), object->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, own);
  ASSERT_TRUE(Physics::SphereCast({2, 5, 0}, 0.1f, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, arm);
  // The box on the body's object ends at x = 0.5, so being part of the same body does not put it
  // in the list.
  EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.1f), std::vector<Collider*>{arm});
}

TEST_F(QueryTest, SweepsAndOverlapsFindWhatTheShapeMeets) {
  Row();
  RaycastHit hit;
  // A ball of radius 0.5 rolled along the row's top touches the first box once it is 4 away.
  ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, near_);
  // The ball's centre passes 0.4 above the box's edge, so it touches when sqrt(0.25 - 0.16) = 0.3
  // before it: 4.5 - 0.3 = 4.2.
  EXPECT_GT(hit.distance, 4);
  EXPECT_LT(hit.distance, 4.5f);
  // At 1.1 the ball's bottom is at 0.6 and clears the tops at 0.5.
  EXPECT_FALSE(Physics::SphereCast({0, 1.1f, 0}, 0.5f, {1, 0, 0}, &hit));
  // A capsule lying across the row, swept down onto the middle box.
  ASSERT_TRUE(Physics::CapsuleCast({10, 5, -1}, {10, 5, 1}, 0.25f, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, middle_);
  // The capsule's underside starts at 4.75 and the box's top is at 0.5.
  EXPECT_NEAR(hit.distance, 4.25f, 0.01f);
  // A limit of 4 ends the same sweep 0.25 short of the box.
  EXPECT_FALSE(Physics::CapsuleCast({10, 5, -1}, {10, 5, 1}, 0.25f, {0, -1, 0}, &hit, 4));

  using List = std::vector<Collider*>;
  // The point lies 2 from the facing sides of both boxes, at 5.5 and 9.5. The lists are compared
  // in order as well as in content.
  EXPECT_EQ(Physics::OverlapSphere({7.5f, 0, 0}, 2.1f), (List{near_, middle_}));
  EXPECT_EQ(Physics::OverlapSphere({7.5f, 0, 0}, 1.9f), List{});
  EXPECT_EQ(Physics::OverlapSphere({7.5f, 0, 0}, 2.1f, 1 << 8), List{middle_});
  // The second argument is half the size: 10 - 5.2 = 4.8 and 10 + 5.2 = 15.2 reach into the outer
  // boxes. Taken as the full size it would find just the middle one.
  EXPECT_EQ(Physics::OverlapBox({10, 0, 0}, {5.2f, 0.1f, 0.1f}), (List{near_, middle_, far_}));
  // The capsule reaches down to 2 - 1.6 = 0.4, a little below the tops.
  EXPECT_EQ(Physics::OverlapCapsule({5, 2, 0}, {15, 2, 0}, 1.6f), (List{near_, middle_, far_}));
  EXPECT_TRUE(Physics::CheckSphere({15, 0.7f, 0}, 0.3f));
  EXPECT_FALSE(Physics::CheckCapsule({0, 3, 0}, {20, 3, 0}, 1));
}

TEST_F(QueryTest, BoundsAndClosestPointsOfTheShapes) {
  BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2}, true);
  box->transform()->SetLocalEulerAngles({0, 45, 0});
  SphereCollider* ball = Ball("ball", {10, 0, 0}, 1, true);
  ball->transform()->SetLocalScale({2, 1, 1});  // the largest axis scales the radius
  auto* capsule = Make("capsule")->AddComponent<CapsuleCollider>();
  capsule->transform()->SetPosition({0, 0, 10});
  // Direction 0 lays the capsule along x, so its length of 2 shows in the first number of its
  // bounds.
  capsule->SetDirection(0);

  const float diagonal = std::sqrt(2.f);
  // Bounds stay aligned with the world's axes. A square of side 2 turned by 45 degrees is as wide
  // as its diagonal, about 2.83.
  EXPECT_EQ(box->bounds(), Bounds({0, 0, 0}, {2 * diagonal, 2, 2 * diagonal}));
  // The radius of 1 becomes 2 in all directions, so the ball stays round under an uneven scale.
  EXPECT_EQ(ball->bounds(), Bounds({10, 0, 0}, {4, 4, 4}));
  EXPECT_EQ(capsule->bounds(), Bounds({0, 0, 10}, {2, 1, 1}));

  // A point inside a shape is its own closest point; one outside goes to the surface. The
  // capsule's inner line ends at x = 0.5, so its round end reaches x = 1.
  const struct {
    const char* name;
    const Collider* collider;
    Vector3 point;
    Vector3 closest;
  } cases[] = {
      {"inside the box", box, {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}},
      {"above the box", box, {0, 5, 0}, {0, 1, 0}},
      {"off a turned box's corner", box, {5, 0, 0}, {diagonal, 0, 0}},
      {"right of the ball", ball, {20, 0, 0}, {12, 0, 0}},
      {"inside the ball", ball, {11, 0, 0}, {11, 0, 0}},
      {"above the capsule's end", capsule, {0.5f, 3, 10}, {0.5f, 0.5f, 10}},
      {"beyond the capsule's end", capsule, {4, 0, 10}, {1, 0, 10}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.collider->ClosestPoint(c.point), c.closest) << c.name;

  const auto between = Physics::ComputeClosestPoints(ball, capsule);
  ASSERT_TRUE(between);
  const Vector3 towards = (Vector3(0.5f, 0, 10) - Vector3(10, 0, 0)).normalized();
  // The end of the capsule's inner line nearest to the ball is (0.5, 0, 10). From there to the
  // ball's centre is about 13.79; taking off the radii 2 and 0.5 leaves about 11.29.
  EXPECT_NEAR(between->distance, (Vector3(0.5f, 0, 10) - Vector3(10, 0, 0)).magnitude() - 2.5f, 1e-3f);
  // The point on the ball lies its scaled radius of 2 from the centre, on the line towards the
  // capsule.
  EXPECT_NEAR((between->pointOnFirst - (Vector3(10, 0, 0) + towards * 2)).magnitude(), 0, 1e-3f);
  ball->SetEnabled(false);
  // With one of the two colliders disabled there is no answer at all, rather than a distance of
  // zero.
  EXPECT_FALSE(Physics::ComputeClosestPoints(ball, capsule));
  // A disabled collider's bounds shrink to a point at its place.
  EXPECT_EQ(ball->bounds(), Bounds({10, 0, 0}, Vector3::zero));
}

}  // namespace
}  // namespace engine
