/*
 * Checks where position, parent and rotation constraints put a transform once a frame has run.
 * Each test places source transforms, adds a constraint to a follower, steps one frame and
 * compares the result with a value worked out by hand. Nothing moves until Tick, so sources,
 * weights and offsets have to be set before it. The cases cover weighted means, offsets, blending
 * with the rest pose, frozen axes and the conditions under which a constraint leaves its transform
 * alone.
 */
#include "engine/constraint.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

class ConstraintTest : public testing::EngineTest {
 protected:
  Transform* At(const char* name, Vector3 position) {
    Transform* t = Make(name)->transform();
    t->SetPosition(position);
    return t;
  }
};

// Compares each axis with a small tolerance, since the positions come from float blends and
// quaternion turns.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Reads its transform's position in LateUpdate, after the constraints moved it.
class PositionReader : public Behaviour {
 public:
  Vector3 seen;

 protected:
  void LateUpdate() override { seen = transform()->position(); }
};

TEST_F(ConstraintTest, PositionFollowsTheWeightedSourcesBeforeLateUpdate) {
  Transform* a = At("a", {0, 0, 0});
  Transform* b = At("b", {4, 8, 0});
  GameObject* follower = Make("follower");
  auto* constraint = follower->AddComponent<PositionConstraint>();
  auto* reader = follower->AddComponent<PositionReader>();
  constraint->AddSource({a, 1});
  constraint->AddSource({b, 3});
  constraint->translationOffset = {0, 0, 1};
  Tick();
  // Weights 1 and 3 are divided by their sum: x = (0*1 + 4*3) / 4 = 3 and y = 8*3 / 4 = 6. The
  // offset then adds 1 to z.
  ExpectNear(follower->transform()->position(), {3, 6, 1});
  ExpectNear(reader->seen, {3, 6, 1});

  // The sources move: the follower follows in the same frame.
  b->SetPosition({8, 0, 0});
  Tick();
  ExpectNear(reader->seen, {6, 0, 1});
}

TEST_F(ConstraintTest, SourcesThatDoNotCountAndSwitchesLeaveTheTransformAlone) {
  struct Case {
    const char* what;
    void (*change)(PositionConstraint&, GameObject& source);
  };
  // Each change alone must be enough to stop the constraint. The lambdas capture nothing, which
  // lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {"no source", [](PositionConstraint& c, GameObject&) { c.RemoveSource(0); }},
      {"a zero weight",
       [](PositionConstraint& c, GameObject& s) {
         c.SetSource(0, {s.transform(), 0});
       }},
      {"the source destroyed", [](PositionConstraint&, GameObject& s) { DestroyImmediate(&s); }},
      {"not active", [](PositionConstraint& c, GameObject&) { c.constraintActive = false; }},
      {"disabled", [](PositionConstraint& c, GameObject&) { c.SetEnabled(false); }},
      {"the whole weight 0", [](PositionConstraint& c, GameObject&) { c.weight = 0; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    GameObject* source = Make("source");
    source->transform()->SetPosition({5, 5, 5});
    GameObject* follower = Make("follower");
    auto* constraint = follower->AddComponent<PositionConstraint>();
    constraint->AddSource({source->transform(), 1});
    test.change(*constraint, *source);
    // Set after the change and away from the source's (5, 5, 5), so a constraint that still acted
    // would show.
    follower->transform()->SetPosition({1, 2, 3});
    Tick();
    ExpectNear(follower->transform()->position(), {1, 2, 3});
  }
}

TEST_F(ConstraintTest, PartWeightBlendsWithTheRestAndFrozenAxesStay) {
  Transform* parent = At("parent", {10, 0, 0});
  Transform* source = At("source", {20, 4, 0});
  GameObject* follower = Make("follower", parent->gameObject());
  auto* constraint = follower->AddComponent<PositionConstraint>();
  constraint->AddSource({source, 1});
  constraint->translationAtRest = {0, 0, 0};  // the parent's place
  constraint->weight = 0.25f;
  constraint->translationAxisY = false;
  // The 7 is neither the rest height 0 nor the source height 4, so it survives only if the frozen
  // axis keeps its current value.
  follower->transform()->SetLocalPosition({0, 7, 0});
  Tick();
  // A quarter of the way from the rest place, world x 10, to the source at 20 gives 10 + 0.25 * 10
  // = 12.5.
  ExpectNear(follower->transform()->position(), {12.5f, 7, 0});
}

TEST_F(ConstraintTest, ParentConstraintCarriesTheTransformAsAChildWouldBeUntilItsSourceIsRemoved) {
  Transform* bone = At("bone", {1, 0, 0});
  bone->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* follower = Make("follower");
  auto* constraint = follower->AddComponent<ParentConstraint>();
  constraint->AddSource({bone, 1});
  constraint->translationOffsets = {{0, 0, 2}};  // two ahead of the bone, in the bone's space
  Tick();
  // The bone's 90 degree turn about y carries the offset (0, 0, 2) to (2, 0, 0), which is added to
  // the bone's (1, 0, 0).
  ExpectNear(follower->transform()->position(), {3, 0, 0});
  EXPECT_NEAR(follower->transform()->eulerAngles().y, 90, 1e-3f);

  bone->SetPosition({0, 5, 0});
  Tick();
  ExpectNear(follower->transform()->position(), {2, 5, 0});

  constraint->RemoveSource(0);
  bone->SetPosition({0, -5, 0});
  Tick();
  // The follower keeps its last place; had it still followed, y would be -5.
  ExpectNear(follower->transform()->position(), {2, 5, 0});
}

TEST_F(ConstraintTest, ParentConstraintAveragesTwoSourcesPositionsAndTurns) {
  Transform* a = At("a", {0, 0, 0});
  Transform* b = At("b", {2, 0, 0});
  b->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* follower = Make("follower");
  auto* constraint = follower->AddComponent<ParentConstraint>();
  // No offsets are given, so the follower lands on the plain mean: x = (0 + 2) / 2 and a yaw
  // halfway between 0 and 90.
  constraint->SetSources({{a, 1}, {b, 1}});
  Tick();
  ExpectNear(follower->transform()->position(), {1, 0, 0});
  EXPECT_NEAR(follower->transform()->eulerAngles().y, 45, 1e-2f);
}

TEST_F(ConstraintTest, RotationFollowsTheMeanTurnWithItsOffsetAndBlendsWithTheRest) {
  Transform* a = Make("a")->transform();
  Transform* b = Make("b")->transform();
  b->SetRotation(Quaternion::Euler(0, 60, 0));
  GameObject* follower = Make("follower");
  follower->transform()->SetPosition({1, 2, 3});
  auto* constraint = follower->AddComponent<RotationConstraint>();
  constraint->SetSources({{a, 1}, {b, 1}});
  constraint->rotationOffset = {0, 10, 0};
  Tick();
  // The mean of 0 and 60 is 30, and the offset adds 10.
  EXPECT_NEAR(follower->transform()->eulerAngles().y, 40, 1e-2f);
  ExpectNear(follower->transform()->position(), {1, 2, 3});

  constraint->weight = 0.5f;
  Tick();
  // The blend starts from the rest turn, here yaw 0, so half of 40 is 20. Starting from the
  // current yaw of 40 would leave it at 40.
  EXPECT_NEAR(follower->transform()->eulerAngles().y, 20, 1e-2f);
}

}  // namespace
}  // namespace engine
