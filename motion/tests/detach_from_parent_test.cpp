/*
 * Checks that an object moves to another parent when its component is activated, keeping its place
 * in the world. The new parent is found by climbing a number of levels, either from the object's
 * own parent or from a given reference. One test moves real objects, one asks the static walk for
 * its answer without moving anything, and the last checks that the component can remove itself
 * afterwards.
 */
#include "motion/spawn/detach_from_parent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::Vector3;

class DetachFromParentTest : public engine::testing::EngineTest {
 protected:
  // B at the root, A under B, the object under A; F under B elsewhere. A moved and scaled, so that
  // a move that kept the local pose instead of the world pose would show.
  DetachFromParentTest() {
    b = Make("B");
    a = Make("A", b);
    a->transform()->SetLocalPosition({1, 2, 3});
    a->transform()->SetLocalScale({2, 2, 2});
    f = Make("F", b);
  }
  DetachFromParent* Detacher(engine::Transform* detachFrom, int depth) {
    engine::GameObject* object = Make("object", a);
    object->transform()->SetLocalPosition({1, 0, 0});
    // The object stays inactive until both fields are set, because detaching happens on
    // activation; callers can then read the new parent without running a frame.
    object->SetActive(false);
    auto* detach = object->AddComponent<DetachFromParent>();
    detach->detachFrom = detachFrom;
    detach->detachDepth = depth;
    object->SetActive(true);
    return detach;
  }
  engine::GameObject *a = nullptr, *b = nullptr, *f = nullptr;
};

TEST_F(DetachFromParentTest, TheObjectClimbsItsOwnHierarchyOrGoesUnderTheReference) {
  struct Case {
    bool fromF;
    int depth;
    const char* parent;  // nullptr: the scene root
  };
  // Depth 0 means the object's present parent, or the reference itself when there is one; each
  // further level goes one parent up. So depth 1 ends at B from either start.
  const Case cases[] = {{false, 1, "B"}, {false, 0, "A"}, {false, 100, nullptr}, {true, 0, "F"}, {true, 1, "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.fromF ? "from F" : "own") << ", depth " << c.depth);
    DetachFromParent* detach = Detacher(c.fromF ? f->transform() : nullptr, c.depth);
    engine::Transform* moved = detach->transform();
    if (c.parent)
      EXPECT_EQ(moved->parent()->gameObject()->name(), c.parent);
    else
      EXPECT_EQ(moved->parent(), nullptr);
    // A's offset (1, 2, 3) plus the local x of 1 doubled by A's scale. Keeping the local pose
    // under B would give (1, 0, 0) and a scale of 1.
    EXPECT_EQ(moved->position(), Vector3(3, 2, 3));
    EXPECT_EQ(moved->lossyScale(), Vector3(2, 2, 2));
  }
  // Comes from the case with no reference and depth 0, where the object stays under A.
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "object (Transform) try to detach by depth 0! It'll do nothing. If you'd like to detach to "
                         "the scene root, set detachDepth to a large value."));
}

TEST_F(DetachFromParentTest, TheAncestorWalkEndsAtTheSceneRoot) {
  engine::Transform* object = Make("object", a)->transform();
  struct Case {
    const engine::Transform* from;
    int depth;
    const engine::Transform* parent;
  };
  // From the object, depth 2 already passes B and gives null; larger depths stay there. B has no
  // parent, so even depth 0 gives null.
  const Case cases[] = {{object, 0, a->transform()}, {object, 1, b->transform()},  {object, 2, nullptr},
                        {object, 7, nullptr},        {b->transform(), 0, nullptr}, {b->transform(), 100, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(DetachFromParent::GetParentAfterDetach(c.from, c.depth), c.parent) << c.depth;
}

TEST_F(DetachFromParentTest, ItCanRemoveItselfOnceDone) {
  engine::GameObject* object = Make("object", a);
  object->SetActive(false);
  auto* detach = object->AddComponent<DetachFromParent>();
  detach->detachDepth = 1;
  detach->destroyAfterDetach = true;
  // Held as a Ref because the component is destroyed during the test, and the raw pointer could
  // not be asked about that.
  const engine::Ref<DetachFromParent> ref(detach);
  object->SetActive(true);
  Tick();
  EXPECT_FALSE(ref);
  // Only the component goes: the object itself lives on under its new parent.
  EXPECT_EQ(object->transform()->parent(), b->transform());
}

}  // namespace
}  // namespace wx
