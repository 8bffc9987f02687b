#include "motion/character/enhanced_character_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "motion/tests/character_fixture.h"

namespace wx {
namespace {

using engine::Collider;
using engine::Vector3;
using testing::ExpectVector;

// Writes down the ground events of a controller, and the ground messages its grounds receive.
class GroundLog : public engine::Behaviour {
 public:
  std::vector<std::string> lines;
  void Watch(EnhancedCharacterController& c) {
    c.GroundEntered.Add(this, &GroundLog::Entered);
    c.GroundExited.Add(this, &GroundLog::Exited);
    c.Grounded.Add(this, &GroundLog::OnGrounded);
    c.Floated.Add(this, &GroundLog::OnFloated);
  }
  // Messages go to the components of an object: the listening one is its first.
  void Listen(engine::GameObject& object) {
    const std::string name = object.name();
    engine::Component& receiver = *object.components().front();
    receiver.RegisterMessage(std::string(EnhancedCharacterController::MessageGroundEnter),
                             std::function<void(const std::any&)>([this, name](const std::any& arg) {
                               if (std::any_cast<EnhancedCharacterController*>(&arg))
                                 lines.push_back("OnGroundEnter " + name);
                             }));
    receiver.RegisterMessage(std::string(EnhancedCharacterController::MessageGroundExit),
                             std::function<void(const std::any&)>([this, name](const std::any& arg) {
                               if (std::any_cast<EnhancedCharacterController*>(&arg))
                                 lines.push_back("OnGroundExit " + name);
                             }));
  }

 private:
  void Entered(EnhancedCharacterController*, Collider* g) {
    lines.push_back("GroundEntered " + g->gameObject()->name());
  }
  void Exited(EnhancedCharacterController*, Collider* g) { lines.push_back("GroundExited " + g->gameObject()->name()); }
  void OnGrounded(EnhancedCharacterController*, Collider* g) { lines.push_back("Grounded " + g->gameObject()->name()); }
  void OnFloated(EnhancedCharacterController*, Collider* g) {
    lines.push_back("Floated " + (g ? g->gameObject()->name() : std::string("none")));
  }
};

class EnhancedCharacterControllerTest : public testing::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // High in the air: only the contacts the tests give make ground.
    controller = Character({0, 50, 0});
    a = Block("A", {100, 0, 0}, {1, 1, 1});
    b = Block("B", {100, 0, 5}, {1, 1, 1});
    log = controller->gameObject()->AddComponent<GroundLog>();
    log->Watch(*controller);
    log->Listen(*a->gameObject());
    log->Listen(*b->gameObject());
  }
  // A contact under the feet.
  void Touch(Collider* ground) {
    controller->OnControllerColliderHit(testing::CharacterTest::Hit(ground, {0, 50, 0}, Vector3::up));
  }
  EnhancedCharacterController* controller = nullptr;
  engine::BoxCollider* a = nullptr;
  engine::BoxCollider* b = nullptr;
  GroundLog* log = nullptr;
};

TEST_F(EnhancedCharacterControllerTest, GroundChangesRaiseTheirEventsAndMessagesInOrder) {
  struct Case {
    const char* change;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"landing on A", {"GroundEntered A", "OnGroundEnter A", "Grounded A"}},
      {"A to B", {"GroundExited A", "OnGroundExit A", "GroundEntered B", "OnGroundEnter B"}},
      {"B again", {}},
      {"leaving B", {"GroundExited B", "OnGroundExit B", "Floated B"}},
  };
  for (const Case& c : cases) {
    log->lines.clear();
    const std::string change = c.change;
    if (change == "landing on A") Touch(a);
    if (change == "A to B") Touch(b);
    if (change == "B again") Touch(b);
    if (change == "leaving B") Tick(0.02f);
    EXPECT_EQ(log->lines, c.lines) << c.change;
  }
  EXPECT_EQ(controller->Ground(), nullptr);
  EXPECT_FLOAT_EQ(controller->LastLeaveGroundTime(), world().time().time());
}

TEST_F(EnhancedCharacterControllerTest, LandingKeepsTheVelocityOfTheStepBefore) {
  Frames(3);
  const Vector3 falling = controller->Velocity();
  EXPECT_LT(falling.y, 0);
  Touch(a);
  ExpectVector(controller->LastGroundedVelocity(), falling);
  // With the time stopped, the velocity stays what it was.
  world().time().SetTimeScale(0);
  Tick(0.02f);
  ExpectVector(controller->Velocity(), falling);
}

TEST_F(EnhancedCharacterControllerTest, AContactIsGroundBelowTheLowerSphereASideUpToTheUpperOneAndIgnoredAbove) {
  struct Case {
    float height;  // of the contact point, from the feet
    bool ground;
    bool side;
  };
  // The lower sphere's centre is 0.5 above the feet, the upper one's 1.5.
  for (const Case& c :
       {Case{0.2f, true, false}, Case{1.0f, false, true}, Case{1.5f, false, true}, Case{1.8f, false, false}}) {
    EnhancedCharacterController* fresh = Character({10, 50, 0});
    fresh->OnControllerColliderHit(Hit(a, {10, 50 + c.height, 0.5f}, Vector3::back));
    EXPECT_EQ(fresh->Ground() == a, c.ground) << c.height;
    EXPECT_EQ(fresh->HitsFromSide().size(), c.side ? 1u : 0u) << c.height;
    if (c.ground) ExpectVector(fresh->GroundHitNormal(), Vector3::forward);
  }
}

TEST_F(EnhancedCharacterControllerTest, ForwardIsTheFlattenedDirectionAndIgnoresAnUpright) {
  struct Case {
    Vector3 written;
    Vector3 forward;
  };
  for (const Case& c : {Case{{3, 1, 4}, {0.6f, 0, 0.8f}}, Case{{0, 5, 0}, {0.6f, 0, 0.8f}},
                        Case{{-2, 0, 0}, {-1, 0, 0}}, Case{{0, 0, 1e-6f}, {-1, 0, 0}}}) {
    controller->SetForward(c.written);
    ExpectVector(controller->Forward(), c.forward);
  }
  // The facing follows in the next step.
  Tick(0.02f);
  ExpectVector(controller->transform()->forward(), {-1, 0, 0});
}

TEST_F(EnhancedCharacterControllerTest, OnGroundAtTheSteepestStandableAngleTheCharacterStands) {
  struct Case {
    float angle;
    bool stands;
  };
  for (const Case& c : {Case{0, true}, Case{76, true}, Case{76.5f, false}, Case{90, false}}) {
    const float r = c.angle * engine::Mathf::Deg2Rad;
    controller->OnControllerColliderHit(Hit(c.angle == 0 ? a : b, {0, 50, 0}, {std::sin(r), std::cos(r), 0}));
    EXPECT_NEAR(controller->GroundSlopeAngle(), c.angle, 1e-3f);
    EXPECT_EQ(controller->IsGroundedAndCanStand(), c.stands) << c.angle;
  }
}

TEST_F(EnhancedCharacterControllerTest, AGroundMessageReachesTheColliderAndItsBodyOnceEach) {
  engine::GameObject* platform = Make("Platform");
  platform->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  engine::GameObject* part = Make("Part", platform);
  auto* partCollider = part->AddComponent<engine::BoxCollider>();
  engine::GameObject* crate = Make("Crate");
  crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* crateCollider = crate->AddComponent<engine::BoxCollider>();
  crate->transform()->SetPosition({100, 20, 0});
  platform->transform()->SetPosition({100, 30, 0});
  log->Listen(*platform);
  log->Listen(*part);
  log->Listen(*crate);
  log->lines.clear();
  Touch(partCollider);
  Touch(crateCollider);
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"GroundEntered Part", "OnGroundEnter Part", "OnGroundEnter Platform",
                                      "Grounded Part", "GroundExited Part", "OnGroundExit Part",
                                      "OnGroundExit Platform", "GroundEntered Crate", "OnGroundEnter Crate"}));
}

TEST_F(EnhancedCharacterControllerTest, AFallEndsStandingOnTheGround) {
  Ground();
  EnhancedCharacterController* faller = Character({0, 2, 0});
  Frames(40);
  EXPECT_TRUE(faller->IsGroundedAndCanStand());
  EXPECT_EQ(faller->SpeedY(), 0);
  EXPECT_NEAR(faller->transform()->position().y, faller->SkinWidth(), 3e-3f);
  EXPECT_NEAR(faller->GroundSlopeAngle(), 0, 1e-3f);
  // A step with the engine's controller off moves nothing and loses the ground.
  faller->Controller()->SetEnabled(false);
  Tick(0.02f);
  EXPECT_EQ(faller->Ground(), nullptr);
}

TEST_F(EnhancedCharacterControllerTest, RigidInfosAreFoundByTheirExactTag) {
  CharMotorRigidInfo* crate = RigidInfo("Crate");
  world().resources().CreateAt<CharMotorRigidInfo>("Elsewhere/Stone", "Stone");
  EXPECT_EQ(CharMotorRigidInfoStorage::FindRigidInfoByTag("Crate"), crate);
  EXPECT_EQ(CharMotorRigidInfoStorage::FindRigidInfoByTag("crate"), nullptr);
  EXPECT_EQ(CharMotorRigidInfoStorage::FindRigidInfoByTag("Stone"), nullptr);
  // The list is the one loaded first.
  RigidInfo("Late");
  EXPECT_EQ(CharMotorRigidInfoStorage::FindRigidInfoByTag("Late"), nullptr);
  crate->pushForceScale = 0;
  EXPECT_TRUE(crate->IsPushable());
  crate->weightForceScale = 0;
  EXPECT_FALSE(crate->IsPushable());
}

}  // namespace
}  // namespace wx
