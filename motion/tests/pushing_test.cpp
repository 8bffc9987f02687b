/*
 * Tests pushing in both directions: a character pressing on bodies by its weight or its walking,
 * and colliders pushing a character out of the way. For the first, contacts are handed in by hand;
 * each may leave a force record, which physics steps apply until the controller's next step
 * empties the list. For the second, real blocks and ground are used and frames are run until the
 * character has settled.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "motion/character/character_motor_forward_walker.h"
#include "motion/character/character_motor_push.h"
#include "motion/tests/character_fixture.h"

namespace wx {
namespace {

using engine::Vector3;
using testing::ExpectVector;

class PushForceTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    RigidInfo("Crate");
    CharMotorRigidInfo* stone = RigidInfo("Stone");
    // With both scales at 0, a body tagged Stone takes neither push nor weight, while Crate keeps
    // the default values.
    stone->pushForceScale = 0;
    stone->weightForceScale = 0;
    // High up with no ground, and the crate ten below, so the only contacts are those a test hands
    // in.
    controller = Character({0, 50, 0});
    walker = controller->gameObject()->AddComponent<CharacterMotorForwardWalker>();
    push = controller->gameObject()->AddComponent<CharacterMotorPushForce>();
    crate = Block("Crate", {0, 40, 0}, {1, 1, 1});
    crate->gameObject()->SetTag("Crate");
    body = crate->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
  }
  // Stands on the crate on ground of that slope (degrees).
  void StandOn(float angle) {
    // The normal leans from straight up towards x by the angle: 0 degrees gives (0, 1, 0), 90
    // would give (1, 0, 0).
    const float r = angle * engine::Mathf::Deg2Rad;
    const auto hit = Hit(crate, {0, 50, 0}, {std::sin(r), std::cos(r), 0});
    // The controller hears of the hit first, so that its own ground state is up to date when the
    // push component makes its record.
    controller->OnControllerColliderHit(hit);
    push->OnControllerColliderHit(hit);
  }
  EnhancedCharacterController* controller = nullptr;
  CharacterMotorForwardWalker* walker = nullptr;
  CharacterMotorPushForce* push = nullptr;
  engine::BoxCollider* crate = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(PushForceTest, TheWeightOnABodyStoodOnFallsOffWithTheSlope) {
  struct Case {
    float angle;
    float weight;  // none when 0
  };
  // At 30 degrees the body still bears the full weight of 2, the same as on level ground. At 50
  // half is left, and at 60 nothing.
  for (const Case& c : {Case{30, -2}, Case{50, -1}, Case{60, 0}}) {
    Tick(0.02f);  // a step of the controller empties the records
    StandOn(c.angle);
    if (c.weight == 0) {
      // Too steep a slope leaves no record at all, not one with a force of zero, so nothing is
      // applied and no message is sent.
      EXPECT_TRUE(push->ApplyForceDatas().empty()) << c.angle;
      continue;
    }
    ASSERT_EQ(push->ApplyForceDatas().size(), 1u) << c.angle;
    const auto& data = push->ApplyForceDatas().front();
    ExpectVector(data.force, {0, c.weight, 0});
    EXPECT_EQ(data.forceType, CharacterMotorPushForce::ForceTypes::Weight);
  }
}

TEST_F(PushForceTest, WalkingIntoABodyPushesItAlongTheTargetWhenItIsAhead) {
  walker->SetTargetForward({0, 0, 1});
  walker->SetForwardStrength(1);
  struct Case {
    Vector3 point;  // at the height of the capsule's middle
    float factor;
  };
  const Vector3 center = controller->Center();
  // The point lies 0.58 from the middle, first straight ahead along z and then to the side along
  // x. The normal is the same in both cases, so the place of the point alone decides between full
  // push and none.
  for (const Case& c : {Case{center + Vector3(0, 0, 0.58f), 1}, Case{center + Vector3(0.58f, 0, 0), 0}}) {
    Tick(0.02f);
    // Target and strength are given again after the tick, so that the hits meet a walker at full
    // strength whatever the step did to them.
    walker->SetTargetForward({0, 0, 1});
    walker->SetForwardStrength(1);
    push->OnControllerColliderHit(Hit(crate, c.point, Vector3::back));
    // A second contact with the same body in the same step adds nothing.
    push->OnControllerColliderHit(Hit(crate, c.point + Vector3(0, 0.2f, 0), Vector3::back));
    if (c.factor == 0) {
      EXPECT_TRUE(push->ApplyForceDatas().empty());
    } else {
      ASSERT_EQ(push->ApplyForceDatas().size(), 1u);
      ExpectVector(push->ApplyForceDatas().front().force, {0, 0, 12});
      // The point kept is that of the first contact, not the second, which was 0.2 higher.
      // Counting both would double the push on a body touched in several places.
      ExpectVector(push->ApplyForceDatas().front().point, c.point);
    }
  }
}

TEST_F(PushForceTest, AKinematicBodyOrOneWhoseTagPushesNothingGetsNoForce) {
  body->SetIsKinematic(true);
  // On level ground the crate would otherwise get the full weight of 2, so an empty list is due to
  // its being kinematic.
  StandOn(0);
  EXPECT_TRUE(push->ApplyForceDatas().empty());
  body->SetIsKinematic(false);
  auto* stone = Block("Stone", {5, 40, 0}, {1, 1, 1});
  stone->gameObject()->SetTag("Stone");
  stone->gameObject()->AddComponent<engine::Rigidbody>();
  // The stone is dynamic and stood on squarely, so only the zero scales of its tag can keep it off
  // the list.
  push->OnControllerColliderHit(Hit(stone, {0, 50, 0}, Vector3::up));
  EXPECT_TRUE(push->ApplyForceDatas().empty());
}

TEST_F(PushForceTest, EachPhysicsStepAppliesTheRecordsAndTellsTheBody) {
  std::vector<Vector3> told;
  crate->RegisterMessage(std::string(CharacterMotorPushForce::ApplyForceMessageName),
                         std::function<void(const std::any&)>([&](const std::any& arg) {
                           // The pointer form of any_cast gives null for an argument of another
                           // type, so such a message is passed over without an exception.
                           if (const auto* data = std::any_cast<CharacterMotorPushForce::ApplyForceData>(&arg))
                             told.push_back(data->force);
                         }));
  StandOn(0);
  // Between two frames of the controller, the physics steps push on each.
  push->FixedUpdate();
  push->FixedUpdate();
  // A physics step does not use the records up: one contact, applied in two steps, tells the body
  // twice. Otherwise the push would depend on how many physics steps fit in a frame.
  EXPECT_EQ(told.size(), 2u);
  ExpectVector(told.front(), {0, -2, 0});
}

class PushByCollidersTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Ground();
  }
};

// The character's own capsule is on every layer of the default mask: it is no intruder.
TEST_F(PushByCollidersTest, WithTheDefaultMaskACharacterAtRestStaysWhereItIs) {
  EnhancedCharacterController* controller = Character();
  controller->gameObject()->AddComponent<CharacterMotorPushByColliders>();
  Frames(5);
  // Taken after five frames, when the character has settled on the ground, so that landing is not
  // mistaken for being pushed.
  const Vector3 rest = controller->transform()->position();
  Frames(20);
  ExpectVector(controller->transform()->position(), rest, 1e-3f);
}

struct OffsetCase {
  const char* name;
  bool offsetAsTransformMovement;
};

// Adds the parameter to the fixture above, so that both ways of correcting run the same test on
// the same ground.
class PushByCollidersOffsetTest : public PushByCollidersTest, public ::testing::WithParamInterface<OffsetCase> {};

// A box that came up into the feet lifts the character onto it, whether the correction moves the
// object or goes through the controller's next move.
TEST_P(PushByCollidersOffsetTest, ABoxRisenIntoTheFeetLiftsTheCharacterOntoIt) {
  EnhancedCharacterController* controller = Character({0, 0.1f, 0});
  // Without gravity nothing pulls the character back down, so its final height comes from the
  // correction alone.
  controller->gravity = 0;
  auto* pusher = controller->gameObject()->AddComponent<CharacterMotorPushByColliders>();
  pusher->offsetAsTransformMovement = GetParam().offsetAsTransformMovement;
  Tick(0.02f);
  // The riser reaches from y 0 to 0.4, around feet that are at about 0.1. It appears after the
  // first tick, so the character is already inside it at the next step.
  Block("Riser", {0, 0.2f, 0}, {2, 0.4f, 2});
  // More than one frame is needed, since the correction that goes through the controller takes
  // effect only with its next move.
  Frames(3);
  // The feet on the riser's top (with the skin under them).
  EXPECT_NEAR(controller->transform()->position().y, 0.4f + controller->SkinWidth(), 0.01f);
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Corrections, PushByCollidersOffsetTest,
                         ::testing::Values(OffsetCase{"MovesTheObject", true}, OffsetCase{"ThroughTheMove", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wx
