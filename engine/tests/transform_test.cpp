/*
 * Checks how a transform's world pose follows from its local values and its ancestors, and what
 * happens to that pose when an object is reparented or instantiated. Setting a world value under a
 * parent has to work back to the local value that yields it, so the tests set one side and read
 * the other.
 */
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class TransformTest : public testing::EngineTest {};

TEST_F(TransformTest, WorldPoseComposesDownTheHierarchy) {
  auto* parent = Make("parent");
  auto* child = Make("child", parent);
  parent->transform()->SetPosition({1, 2, 3});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  // Forward of a parent turned 90 degrees about up is +x; scaled by 2.
  EXPECT_EQ(child->transform()->position(), Vector3(3, 2, 3));
  EXPECT_EQ(child->transform()->InverseTransformPoint(child->transform()->position()), Vector3::zero);
  // The inverse undoes position, rotation and scale in that order: (3, 2, 3) less (1, 2, 3) is (2,
  // 0, 0), turned back it is (0, 0, 2), and halved (0, 0, 1).
  EXPECT_EQ(parent->transform()->InverseTransformPoint({3, 2, 3}), Vector3(0, 0, 1));
  child->transform()->SetPosition({1, 2, 5});
  // The offset from the parent is (0, 0, 2); turned back by 90 degrees it is (-2, 0, 0), and the
  // scale of 2 halves it.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-1, 0, 0));
  EXPECT_EQ(child->transform()->lossyScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(child->transform()->eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  a->transform()->SetPosition({10, 0, 0});
  c->transform()->SetPosition({1, 1, 1});
  c->transform()->SetParent(a->transform());
  EXPECT_EQ(c->transform()->position(), Vector3(1, 1, 1));
  EXPECT_EQ(c->transform()->localPosition(), Vector3(-9, 1, 1));
  // With false the local position stays (-9, 1, 1), and as b was never moved from the origin, that
  // is now the world position too.
  c->transform()->SetParent(b->transform(), false);
  EXPECT_EQ(c->transform()->position(), Vector3(-9, 1, 1));
  // A parent cannot become its own descendant's child.
  c->transform()->SetParent(nullptr);
  a->transform()->SetParent(c->transform());
  c->transform()->SetParent(a->transform());
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_TRUE(logs().Has(LogType::Warning, "Cannot make c a child of its own descendant a"));
}

TEST_F(TransformTest, InstantiateAtAPoseIsPlacedBeforeItWakes) {
  class PoseAtAwake : public Behaviour {
   public:
    // Awake records where the object stands, so a pose applied only afterwards would leave a
    // different value in seen.
    void Awake() override { seen = transform()->position(); }
    Vector3 seen;
  };
  auto* prefab = world().resources().Create<Prefab>("p", [](GameObject& root) { root.AddComponent<PoseAtAwake>(); });
  auto* parent = Make("parent");
  parent->transform()->SetPosition({0, 5, 0});
  GameObject* copy = Instantiate(prefab, parent->transform(), Vector3(1, 2, 3), Quaternion::identity);
  EXPECT_EQ(copy->GetComponent<PoseAtAwake>()->seen, Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, -3, 3));
  GameObject* second = Instantiate(copy, nullptr, Vector3(4, 4, 4), Quaternion::identity);
  EXPECT_EQ(second->GetComponent<PoseAtAwake>()->seen, Vector3(4, 4, 4));
}

TEST_F(TransformTest, InstantiateAtAPositionKeepsTheTemplateRootsOwnWorldRotation) {
  const Quaternion built = Quaternion::Euler(0, 30, 0);
  auto* prefab =
      world().resources().Create<Prefab>("p", [built](GameObject& root) { root.transform()->SetRotation(built); });
  auto* parent = Make("parent");
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* copy = Instantiate(prefab, parent->transform(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->rotation(), built);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));

  auto* nested = Make("nested", parent);
  // The world rotation now combines the parent's 90 degrees with these 10, so a copy without a
  // parent that took only the local rotation would lose the parent's turn.
  nested->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
  GameObject* second = Instantiate(nested, nullptr, Vector3(4, 4, 4));
  EXPECT_EQ(second->transform()->rotation(), nested->transform()->rotation())
      << "the world rotation, not the local one";
}

}  // namespace
}  // namespace engine
