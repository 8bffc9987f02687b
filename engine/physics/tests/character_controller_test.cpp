/*
 * Drives a capsule-shaped character through small scenes by calls to Move alone; no physics step
 * is run. Each scene is built first, then the capsule is put into it, and the returned flags, the
 * transform and sometimes the recorded hits are compared with distances worked out from the
 * shapes. The skin width is read from the controller, while the step offset and slope limit stay
 * at their defaults, which the test values lie on either side of.
 */
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

// Hears the contacts of the moves of its object.
class HitRecorder : public Behaviour, public ControllerHitListener {
 public:
  // Grows from one move to the next, so a test that counts the hits of a single move clears it
  // just before.
  std::vector<ControllerColliderHit> hits;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A capsule of radius 0.5 and height 2 whose feet are at `feet`.
  CharacterController* Capsule(Vector3 feet) {
    GameObject* object = Make("character");
    object->transform()->SetPosition(feet);
    auto* controller = object->AddComponent<CharacterController>();
    // The centre lies half the height of 2 above the object, which makes the object's position the
    // place of the feet.
    controller->SetCenter({0, 1, 0});
    // Holds the recorder of the latest capsule; a test that makes two loses sight of the first
    // one's.
    recorder = object->AddComponent<HitRecorder>();
    return controller;
  }
  HitRecorder* recorder = nullptr;
};

TEST_F(CharacterControllerTest, AFallStopsASkinAboveTheGroundAndReportsTheGroundBelow) {
  BoxCollider* ground = Ground();
  CharacterController* controller = Capsule({0, 1, 0});
  // The feet start 1 above the ground, so a fall of 3 would end at -2 if nothing stopped it.
  const CollisionFlags flags = controller->Move({0, -3, 0});
  EXPECT_EQ(flags, CollisionFlags::Below);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(controller->transform()->position().y, controller->skinWidth(), 2e-3f);
  ASSERT_FALSE(recorder->hits.empty());
  EXPECT_EQ(recorder->hits.front().collider, ground);
  EXPECT_EQ(recorder->hits.front().controller, controller);
  // The normal points from the ground towards the character.
  EXPECT_NEAR(recorder->hits.front().normal.y, 1, 1e-4f);
  // Another push down finds it still there, and moves nothing.
  recorder->hits.clear();
  EXPECT_EQ(controller->Move({0, -0.1f, 0}), CollisionFlags::Below);
  // A blocked move still reports its contact, once, though the character stays where it is.
  EXPECT_EQ(recorder->hits.size(), 1u);
  EXPECT_NEAR(controller->transform()->position().y, controller->skinWidth(), 2e-3f);
}

TEST_F(CharacterControllerTest, AWallStopsTheMoveIntoItAndTheRestSlidesAlongIt) {
  Ground();
  Box("wall", {2, 1, 0}, {1, 2, 10}, true);
  CharacterController* controller = Capsule({0, 0.08f, 0});
  const CollisionFlags flags = controller->Move({3, 0, 1});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  const Vector3 at = controller->transform()->position();
  // The wall is 1 thick about x = 2, so its face is at 1.5. The capsule's axis stops a radius and
  // a skin before it, while the whole z part of the move is kept.
  EXPECT_NEAR(at.x, 1.5f - 0.5f - controller->skinWidth(), 0.02f);
  EXPECT_NEAR(at.z, 1, 0.02f);
  // A ceiling is the capsule's top.
  Box("ceiling", {0, 3, 0}, {3, 1, 3}, true);
  // The ceiling's underside is at 2.5 and the capsule's top near 2.08, so a rise of 2 meets it
  // after about 0.4.
  EXPECT_TRUE(HasFlag(controller->Move({0, 2, 0}), CollisionFlags::Above));
}

struct StepCase {
  const char* name;
  float height;
  bool climbed;
};

// The base fixture is already a gtest Test, so only the parameter interface is added, which brings
// GetParam.
class CharacterControllerStepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterControllerStepTest, AStepNoHigherThanTheOffsetIsClimbed) {
  Ground();
  // Half the height as the centre stands the step on the ground. It reaches from x = 1 to 11, so a
  // climber is still on top after walking 4.
  Box("step", {6, GetParam().height / 2, 0}, {10, GetParam().height, 4}, true);
  CharacterController* controller = Capsule({0, 0.5f, 0});
  controller->Move({0, -1, 0});
  // Twenty moves of 0.2 make 4 in all. The small push down in each keeps the character on the
  // ground or on the step.
  for (int i = 0; i < 20; ++i) controller->Move({0.2f, -0.05f, 0});
  const Vector3 at = controller->transform()->position();
  if (GetParam().climbed) {
    EXPECT_GT(at.x, 3.5f);
    EXPECT_NEAR(at.y, GetParam().height + controller->skinWidth(), 0.02f);
  } else {
    // The step's face at x = 1 holds the axis a radius of 0.5 before it, at about 0.5.
    EXPECT_LT(at.x, 0.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, CharacterControllerStepTest,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"High", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, GroundSteeperThanTheSlopeLimitIsNotClimbed) {
  Ground();
  for (const float angle : {30.f, 60.f}) {
    GameObject* ramp = Make("ramp");
    // The ramps stand 20 apart in z so that each character meets its own. Their centres are at
    // ground height, so the lower half of each is sunk and the slope rises out of the ground near
    // x = 2.8.
    ramp->transform()->SetPosition({3, 0, angle == 30 ? -10.f : 10.f});
    ramp->transform()->SetRotation(Quaternion::Euler(0, 0, angle));
    ramp->AddComponent<BoxCollider>()->SetSize({6, 0.2f, 4});
  }
  CharacterController* gentle = Capsule({0, 0.08f, -10});
  CharacterController* steep = Capsule({0, 0.08f, 10});
  for (int i = 0; i < 40; ++i) {
    gentle->Move({0.1f, -0.05f, 0});
    steep->Move({0.1f, -0.05f, 0});
  }
  // Up the gentle one (its surface stands 0.69 high where the walk ends); the steep one is a wall.
  EXPECT_GT(gentle->transform()->position().x, 3.9f);
  // The round bottom touches the slope beside its lowest point, so the feet stand higher than the
  // surface under them: 0.69 + 0.5 / cos 30 - 0.5 is about 0.77.
  EXPECT_GT(gentle->transform()->position().y, 0.7f);
  EXPECT_LT(steep->transform()->position().x, 2.8f);
  EXPECT_LT(steep->transform()->position().y, 0.5f);
}

TEST_F(CharacterControllerTest, ADisabledControllerMovesNothing) {
  Ground();
  CharacterController* controller = Capsule({0, 1, 0});
  controller->SetEnabled(false);
  // The same fall as in the first test, which would have met the ground.
  EXPECT_EQ(controller->Move({0, -3, 0}), CollisionFlags::None);
  EXPECT_EQ(controller->transform()->position(), Vector3(0, 1, 0));
  EXPECT_TRUE(recorder->hits.empty());
}

}  // namespace
}  // namespace engine::testing
