/*
 * Tests three helpers of the character controller: riding a moving platform, extra speed from
 * outside accelerations, and a companion body that follows the character and records what touches
 * it. The fixture supplies the ground, blocks, rigid infos and controller, and most tests run a
 * few frames first so that the character stands on something. After that a test moves an object or
 * hands in a contact itself, and checks the state either at once or after one step.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "motion/character/character_motor_forward_walker.h"
#include "motion/character/character_motor_moving_platformer.h"
#include "motion/character/character_motor_rigidbody_safe_positioner.h"
#include "motion/tests/character_fixture.h"

namespace wx {
namespace {

using engine::Vector3;
using testing::ExpectVector;

// Sets up a character at rest on a platform with its top at y 0. The platform is kinematic, so it
// moves just when a test moves it.
class MovingPlatformerTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    RigidInfo("Platform");
    platform = Block("Platform", {0, -0.5f, 0}, {10, 1, 10});
    // The tag ties the platform to the rigid info registered above under the same name. Ground
    // without such an info does not count as a platform to ride.
    platform->gameObject()->SetTag("Platform");
    platform->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    controller = Character();
    platformer = controller->gameObject()->AddComponent<CharacterMotorMovingPlatformer>();
    // The character has to land and pick up the platform before a test moves it, or there would be
    // nothing to ride.
    Frames(5);
  }
  engine::BoxCollider* platform = nullptr;
  EnhancedCharacterController* controller = nullptr;
  CharacterMotorMovingPlatformer* platformer = nullptr;
};

TEST_F(MovingPlatformerTest, ThePlatformsMoveBetweenTwoStepsCarriesTheCharacter) {
  ASSERT_TRUE(platformer->IsOnMovingPlatform());
  struct Case {
    const char* name;
    Vector3 moved;
    Vector3 carried;
    // Sideways, 0.1 in a step of 0.02 s is a velocity of 5. Going up carries the character just as
    // far, but the measured velocity leaves the vertical part out and stays 0.
    Vector3 velocity;  // of the platform, as the platformer measures it
  };
  for (const Case& c :
       {Case{"sideways", {0.1f, 0, 0}, {0.1f, 0, 0}, {5, 0, 0}}, Case{"up", {0, 0.1f, 0}, {0, 0.1f, 0}, {0, 0, 0}}}) {
    // Taken afresh for each case, as the case before has already carried both the platform and the
    // character along.
    const Vector3 before = controller->transform()->position();
    platform->transform()->SetPosition(platform->transform()->position() + c.moved);
    Tick(0.02f);
    ExpectVector(controller->transform()->position() - before, c.carried, 2e-3f);
    ExpectVector(platformer->PlatformVelocity(), c.velocity, 1e-3f);
    EXPECT_TRUE(platformer->IsOnMovingPlatform()) << c.name;
  }
}

TEST_F(MovingPlatformerTest, ATurningPlatformTurnsTheFacing) {
  platform->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  Tick(0.02f);
  EXPECT_NEAR(DeltaAngleDegrees(0, YawOf(controller->Forward())), 30, 0.1f);
}

TEST_F(MovingPlatformerTest, GroundWithoutARigidInfoEndsTheRide) {
  platform->transform()->SetPosition(platform->transform()->position() + Vector3(0.1f, 0, 0));
  Tick(0.02f);
  // Makes sure there is a velocity to lose, so that the zero at the end means it was cleared.
  ASSERT_FALSE(IsZeroVector(platformer->PlatformVelocity()));
  auto* plain = Block("Plain", {0, 5, 0}, {1, 1, 1});
  // The hit is handed in directly, with an upward normal so that it counts as ground. No tick
  // follows: the ride must end and the velocity be cleared within this call.
  controller->OnControllerColliderHit(Hit(plain, controller->transform()->position(), Vector3::up));
  EXPECT_FALSE(platformer->IsOnMovingPlatform());
  EXPECT_EQ(platformer->PlatformVelocity(), Vector3::zero);
}

class AcceleratorTest : public testing::CharacterTest {};

TEST_F(AcceleratorTest, OnTheGroundDragAndFrictionSlowTheExtraSpeedToExactlyZero) {
  Ground();
  EnhancedCharacterController* controller = Character();
  auto* accelerator = controller->gameObject()->AddComponent<CharacterMotorAccelerator>();
  // Reads the step's motion as the move receives it.
  struct Probe : engine::Behaviour {
    Vector3 motion;
    void Record(EnhancedCharacterController*, Vector3 m) { motion = m; }
  };
  auto* probe = controller->gameObject()->AddComponent<Probe>();
  // The handler sees the motion of the step before it is applied, so the check does not depend on
  // what the ground does to the move.
  controller->BeforeApplyMove.Add(probe, &Probe::Record);
  Frames(5);
  ASSERT_TRUE(controller->IsGrounded());
  accelerator->ApplyAcceleration({10, 0, 0});
  Tick(0.02f);
  // An acceleration of 10 over 0.02 s adds 0.2. Drag and friction act within the same step and
  // take 0.0204 of it, which leaves 0.1796.
  ExpectVector(accelerator->speed, {0.1796f, 0, 0}, 1e-6f);
  // The step already moves at the slowed speed: 0.1796 × 0.02 = 0.003592.
  EXPECT_NEAR(probe->motion.x, 0.003592f, 1e-7f);
  int steps = 0;
  while (accelerator->speed.x > 0 && steps < 100) {
    Tick(0.02f);
    ++steps;
  }
  // Exactly zero, not merely near it: drag in proportion to the speed would only shrink it, so
  // friction has to stop it without going past into a negative speed.
  EXPECT_EQ(accelerator->speed, Vector3::zero);
  EXPECT_LT(steps, 20);
}

class SafePositionerTest : public testing::CharacterTest {
 protected:
  using Helper = CharacterMotorRigidbodySafePositioner::RigidbodyHelper;
  // Makes a collision with a single contact, as a physics step would report it. Only the contact's
  // point is filled in, and the rigidbody is whatever the collider is attached to, so none for a
  // plain wall.
  static engine::Collision Report(engine::Collider* other, Vector3 point) {
    engine::Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    engine::ContactPoint contact;
    contact.point = point;
    collision.contacts.push_back(contact);
    return collision;
  }
};

TEST_F(SafePositionerTest, TheCompanionFollowsTheCharacterAndIsPlacedOnItWhenFar) {
  Ground();
  EnhancedCharacterController* controller = Character();
  auto* positioner = controller->gameObject()->AddComponent<CharacterMotorRigidbodySafePositioner>();
  ASSERT_NE(positioner->HelperCollider(), nullptr);
  EXPECT_EQ(positioner->HelperCollider()->gameObject()->name(), "Character Rigidbody Safe Positioner");
  // The companion shares the character's place. If the two could collide, they would push each
  // other apart.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(positioner->HelperCollider(), controller->Controller()));
  Frames(3);
  // A teleport takes the companion along within the call, so no tick is needed before the check.
  controller->TeleportTo({6, 0.08f, 0});
  ExpectVector(positioner->HelperCollider()->transform()->position(), {6, 0.08f, 0}, 1e-4f);
  // Setting the transform goes past the controller, so the companion learns of it on the next
  // step. Six units away is far enough for it to be placed there and not moved step by step.
  controller->transform()->SetPosition({12, 0.08f, 0});
  Tick(0.02f);
  EXPECT_NEAR(positioner->HelperCollider()->transform()->position().x, 12, 0.05f);
  controller->gameObject()->GetComponent<CharacterMotorRigidbodySafePositioner>()->SetEnabled(false);
  Tick(0.02f);
  // The companion is an object of its own, so disabling the component has to remove it or it would
  // stay behind in the world.
  EXPECT_EQ(world().Find("Character Rigidbody Safe Positioner"), nullptr);
}

// The reports of one physics step add up: a still wall reported after a pushing box hides
// nothing of the push.
TEST_F(SafePositionerTest, TheReportsOfOneStepAreJoined) {
  engine::GameObject* companion = Make("Companion");
  auto* capsule = companion->AddComponent<engine::CapsuleCollider>();
  (void)capsule;
  auto* helper = companion->AddComponent<Helper>();
  auto* box = Block("Box", {1, 1, 0}, {1, 1, 1});
  box->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* wall = Block("Wall", {-1, 1, 0}, {1, 1, 1});
  // Called by hand in the order of a physics step: FixedUpdate clears the last step's record, then
  // the contact reports come in.
  helper->FixedUpdate();
  helper->OnCollisionStay(Report(box, {0.5f, 0, 0}));
  helper->OnCollisionStay(Report(wall, {-0.5f, 0, 0}));
  // Only the box has a body. The wall's report comes second and must add to the record, not
  // replace it.
  EXPECT_TRUE(helper->IsColliding());
  EXPECT_EQ(helper->LastCollisionFlags(), engine::CollisionFlags::Sides);
  // A new step starts afresh.
  helper->FixedUpdate();
  helper->OnCollisionStay(Report(wall, {-0.5f, 0, 0}));
  // After the clearing, a wall alone does not count as colliding, so the true above came from the
  // box.
  EXPECT_FALSE(helper->IsColliding());
  helper->OnCollisionStay(Report(box, {0, 1.5f, 0}));
  // The contact at y 1.5 lies over the top of the capsule, so the flag is Above; the earlier ones,
  // at the height of its middle, gave Sides.
  EXPECT_EQ(helper->LastCollisionFlags(), engine::CollisionFlags::Above);
}

}  // namespace
}  // namespace wx
