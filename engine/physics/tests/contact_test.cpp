/*
 * Checks which contact and trigger messages reach the listeners on objects, how often and in what
 * order. The tests build a scene, add listeners, run enough steps for a fall to finish, and then
 * read the recorded strings. Further tests switch contacts off by layer or by pair, and destroy an
 * object from within its own contact message. Waiting times follow from free fall at 50 steps a
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/physics/tests/physics_fixture.h"

namespace engine {
namespace {

// Writes down what it hears: "enter ground", "stay ground", "exit ground", "trigger enter ...".
class Recorder : public Behaviour, public ContactListener {
 public:
  // Holds collision and trigger messages in the order they came, so the first and last entries
  // show how a contact began and how it stands.
  std::vector<std::string> heard;
  // Filled by collision messages alone; once triggers are heard too, its indices no longer match
  // those of the strings.
  std::vector<Collision> collisions;
  void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
  void OnCollisionStay(const Collision& c) override { Note("stay", c); }
  void OnCollisionExit(const Collision& c) override { Note("exit", c); }
  void OnTriggerEnter(Collider* other) override { heard.push_back("trigger enter " + other->name()); }
  void OnTriggerStay(Collider* other) override { heard.push_back("trigger stay " + other->name()); }
  void OnTriggerExit(Collider* other) override { heard.push_back("trigger exit " + other->name()); }
  // Counts whole strings that are equal, so "enter ground" does not count "trigger enter ground".
  int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }

 private:
  // The name written down is that of the other collider, not of the listener's own object.
  void Note(const char* what, const Collision& c) {
    heard.push_back(std::string(what) + " " + c.collider->name());
    collisions.push_back(c);
  }
};

class ContactTest : public testing::PhysicsTest {};

TEST_F(ContactTest, ATriggerReportsEnterAndExitOnceEach) {
  Ground(-20);
  // The gate fills y from -0.5 to 0.5, so a ball of radius 0.25 overlaps it while its centre falls
  // from 0.75 to -0.75. At 6 to 9 units a second that lasts about ten steps, enough for stay
  // messages.
  BoxCollider* gate = Box("gate", {0, 0, 0}, {4, 1, 4}, true);
  gate->SetIsTrigger(true);
  auto* gateHears = gate->gameObject()->AddComponent<Recorder>();
  SphereCollider* ball = Ball("ball", {0, 3, 0}, 0.25f);
  auto* ballHears = ball->gameObject()->AddComponent<Recorder>();
  Steps(150);  // the ball falls through the gate and lands far below
  EXPECT_EQ(gateHears->Count("trigger enter ball"), 1);
  EXPECT_EQ(gateHears->Count("trigger exit ball"), 1);
  EXPECT_GT(gateHears->Count("trigger stay ball"), 0);
  EXPECT_EQ(ballHears->Count("trigger enter gate"), 1);
  EXPECT_EQ(ballHears->Count("trigger exit gate"), 1);
  EXPECT_EQ(gateHears->heard.front(), "trigger enter ball");
  EXPECT_EQ(gateHears->heard.back(), "trigger exit ball");
  // The trigger stopped nothing.
  EXPECT_NEAR(ball->transform()->position().y, -19.75f, 0.02f);
}

TEST_F(ContactTest, ALandingReportsEnterThenStayWithTheGroundBelow) {
  Ground();
  BoxCollider* box = Box("box", {0, 2, 0});
  auto* hears = box->gameObject()->AddComponent<Recorder>();
  // The fall of 1.5 takes about 28 steps; the rest leave time for stay messages.
  Steps(100);
  ASSERT_FALSE(hears->heard.empty());
  EXPECT_EQ(hears->heard.front(), "enter ground");
  EXPECT_EQ(hears->Count("enter ground"), 1);
  EXPECT_EQ(hears->Count("exit ground"), 0);
  EXPECT_EQ(hears->heard.back(), "stay ground");
  const Collision& landing = hears->collisions.front();
  // The ground has a collider but no body.
  EXPECT_EQ(landing.rigidbody, nullptr);
  ASSERT_FALSE(landing.contacts.empty());
  for (const ContactPoint& p : landing.contacts) {
    EXPECT_EQ(p.normal, Vector3::up);  // away from the ground, towards the box
    EXPECT_NEAR(p.point.y, 0, 0.1f);
    EXPECT_EQ(p.thisCollider, box);
  }
  // The impulse is the one the box received, so it points up.
  EXPECT_GT(landing.impulse.y, 0);
  EXPECT_GT(landing.relativeVelocity.y, 1);  // the ground came up at the box
  // Lifted off: it leaves once.
  box->attachedRigidbody()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
  // In 0.2 s a start of 8 upwards lifts the box about 1.4, so it is still in the air and cannot
  // land a second time.
  Steps(10);
  EXPECT_EQ(hears->Count("exit ground"), 1);
}

TEST_F(ContactTest, ABodysObjectHearsTheContactsOfItsParts) {
  Ground();
  GameObject* object = Make("body");
  object->transform()->SetPosition({0, 2, 0});
  object->AddComponent<Rigidbody>();
  auto* hears = object->AddComponent<Recorder>();
  // The body's own object has no collider; the one on this child belongs to the body above it, and
  // both objects hear its contacts.
  GameObject* foot = Make("foot", object);
  foot->transform()->SetLocalPosition({0, -0.5f, 0});
  foot->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
  auto* footHears = foot->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(hears->Count("enter ground"), 1);
  EXPECT_EQ(footHears->Count("enter ground"), 1);
  // The foot's centre is 0.5 below the object and its half height is 0.1, so the object rests at
  // 0.6.
  EXPECT_NEAR(object->transform()->position().y, 0.6f, 0.02f);
  // A disabled listener hears nothing.
  footHears->SetEnabled(false);
  const std::size_t before = footHears->heard.size();
  Steps(5);
  EXPECT_EQ(footHears->heard.size(), before);
}

TEST_F(ContactTest, IgnoredLayersAndPairsPassThroughEachOther) {
  const struct {
    const char* name;
    // The functions capture nothing, which is what lets them be stored as plain function pointers.
    void (*ignore)(Collider* ground, Collider* box);
  } cases[] = {
      {"layers ignored",
       [](Collider*, Collider* box) {
         box->gameObject()->SetLayer(9);
         Physics::IgnoreLayerCollision(9, 0);
       }},
      {"pair ignored", [](Collider* ground, Collider* box) { Physics::IgnoreCollision(ground, box); }},
      {"ignored once resting",
       [](Collider* ground, Collider* box) {
         Physics::IgnoreCollision(ground, box, false);
         box->gameObject()->SetLayer(9);
         Physics::IgnoreLayerCollision(9, 0, false);
       }},
  };
  // One ground serves all cases, and what a case ignores lasts into the next. The second box is on
  // layer 0, so the layers ignored by the first do not help it through. The third case goes back
  // to layer 9 and must lift that rule before its box can land.
  BoxCollider* ground = Ground();
  float x = 0;
  for (const auto& c : cases) {
    BoxCollider* box = Box(c.name, {x, 2, 0});
    // Boxes 3 apart do not touch, so each meets the ground alone.
    x += 3;
    c.ignore(ground, box);
    Steps(60);
    if (std::string(c.name) == "ignored once resting") {
      EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f) << c.name;
      // The pair is ignored while the two are touching, and the resting box must then start to
      // fall.
      Physics::IgnoreCollision(ground, box);
      Steps(30);
    }
    // At -0.5 the centre of the box is as deep as the centre of the ground, too deep for a box
    // that was held up.
    EXPECT_LT(box->transform()->position().y, -0.5f) << c.name;
  }
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0));
  // Set as (0, 9) and read as (9, 0): the order of the two layers makes no difference.
  Physics::IgnoreLayerCollision(0, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

TEST_F(ContactTest, AListenerThatDestroysWhatItTouchesIsSafe) {
  // Breaks the bodies that touch it, and the listeners of the body hear nothing more.
  class Breaker : public Behaviour, public ContactListener {
   public:
    void OnCollisionEnter(const Collision& c) override {
      // The crate also touches the ground, which has no body; without this test it would destroy
      // the ground it stands on.
      if (c.rigidbody) DestroyImmediate(c.gameObject());
    }
  };
  Ground();
  BoxCollider* crate = Box("crate", {0, 0.5f, 0});
  crate->gameObject()->AddComponent<Breaker>();
  // A Ref turns false when its object is destroyed, so it can be tested afterwards, where a plain
  // pointer would dangle.
  const Ref<Collider> ball = Box("ball", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  // This listener is on the object that goes away while the contact is being reported.
  ball->gameObject()->AddComponent<Recorder>();
  Steps(60);
  EXPECT_FALSE(ball);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
