/*
 * Tests four small physics helpers: one measures the velocity of a target, one throws debris
 * about, one turns off collisions between two lists of colliders, and one sets a centre of mass.
 * They are components that act on being enabled, on ticks or on a direct call. The tests therefore
 * fill in the fields first, then switch the component on or tick, and read the result from the
 * bodies, colliders or outputs. Where a helper starts on being enabled, the test switches it off
 * and on again around the set-up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "framework/numbers/float_behaviour.h"
#include "motion/physics/ignore_collision.h"
#include "motion/physics/physical_exploder.h"
#include "motion/physics/reset_center_of_mass.h"
#include "motion/physics/speedometer.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class PhysicsUtilitiesTest : public engine::testing::EngineTest {
 protected:
  // Gravity is off so that a velocity set or gained here does not drift during the ticks. The
  // sphere is the collider that an explosion switches off and on.
  Rigidbody* Floating(std::string name, Vector3 at) {
    GameObject* object = Make(std::move(name));
    object->transform()->SetPosition(at);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    object->AddComponent<engine::SphereCollider>();
    return body;
  }
};

TEST_F(PhysicsUtilitiesTest, TheSpeedometerAveragesOverItsWindow) {
  // A target without a body, moved 1, 2, then 4 along x in frames of 0.2 s.
  const struct {
    float sampleTime;
    float velocity;  // after the three frames
  } cases[] = {
      {0, 4 / 0.2f},         // only the newest sample
      {0.5f, 6 / 0.4f},      // the last two: 0.6 s with the third
      {10, 7 / 0.6f},        // all of them
  };
  // The velocity is the distance over the time of the samples in the window. At 0.5 s the three
  // samples make 0.6 s, so the oldest goes and (2 + 4) / 0.4 = 15 is left. The newest sample stays
  // even with a window of 0, which gives 4 / 0.2 = 20.
  for (const auto& c : cases) {
    GameObject* target = Make("target");
    auto* meter = Make("meter")->AddComponent<Speedometer>();
    meter->sampleTime = c.sampleTime;
    meter->SetTarget(target);
    // Off and on again restarts the measuring with the target and window now set, so the first
    // sample is the move of 1.
    meter->SetEnabled(false);
    meter->SetEnabled(true);
    for (float step : {1.f, 2.f, 4.f}) {
      target->transform()->Translate({step, 0, 0});
      Tick(0.2f);
    }
    EXPECT_NEAR(meter->Velocity().x, c.velocity, 1e-3f) << c.sampleTime;
    // A frame of no time as the only sample leaves the velocity as it was.
    meter->sampleTime = 0;
    // With a window of 0, this sample of no time is the only one kept. Distance over time would
    // then be 0 / 0, so the last velocity has to stand.
    Tick(0);
    EXPECT_NEAR(meter->Velocity().x, c.velocity, 1e-3f) << c.sampleTime;
    DestroyImmediate(meter->gameObject());
  }
}

TEST_F(PhysicsUtilitiesTest, TheSpeedometerWritesItsOutputsAndMeasuresBodiesOnPhysicsSteps) {
  Rigidbody* body = Floating("target", {0, 0, 0});
  body->SetVelocity({3, 4, 0});
  GameObject* meterObject = Make("meter");
  // Turned by 90 degrees about z, the meter's y points along the world's negative x. A world
  // velocity of (3, 4, 0) therefore reads as 4 along its own x and -3 along its own y, while the
  // speed stays 5.
  meterObject->transform()->SetLocalEulerAngles({0, 0, 90});  // its x along the world's y
  auto* meter = meterObject->AddComponent<Speedometer>();
  meter->SetTarget(body->gameObject());
  const struct {
    Speedometer::OutputSpeedTypes type;
    float value;
  } cases[] = {
      {Speedometer::OutputSpeedTypes::Speed, 5},          {Speedometer::OutputSpeedTypes::WorldX, 3},
      {Speedometer::OutputSpeedTypes::WorldY, 4},         {Speedometer::OutputSpeedTypes::WorldZ, 0},
      {Speedometer::OutputSpeedTypes::LocalX, 4},         {Speedometer::OutputSpeedTypes::LocalY, -3},
      {static_cast<Speedometer::OutputSpeedTypes>(9), 0},
  };
  std::vector<FloatBehaviour*> numbers;
  for (const auto& c : cases) {
    auto* number = Make("number")->AddComponent<FloatBehaviour>();
    // Wide enough for the expected values, which run from -3 to 5, so that the limits of the
    // number do not affect the result.
    number->minValue = -100;
    number->maxValue = 100;
    meter->outputs.push_back({c.type, number});
    numbers.push_back(number);
  }
  meter->outputs.push_back({Speedometer::OutputSpeedTypes::Speed, nullptr});  // skipped
  meter->SetEnabled(false);
  meter->SetEnabled(true);
  // Two frames of two physics steps each: measured four times.
  Tick(0.04f);
  Tick(0.04f);
  // Numbers and cases were filled in the same order, so an index pairs them. The output without a
  // number comes last and has no entry here.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    EXPECT_NEAR(numbers[i]->Value(), cases[i].value, 1e-3f) << static_cast<int>(cases[i].type);
}

TEST_F(PhysicsUtilitiesTest, TheExploderPushesTheDebrisAwayAndDrawsOnlyWhatItNeeds) {
  GameObject* bomb = Make("bomb");
  auto* exploder = bomb->AddComponent<PhysicalExploder>();
  // The offset puts the centre of the explosion at (0, -1, 0), level with both bodies, so the
  // blast pushes them along x.
  exploder->offset = {0, -1, 0};
  Rigidbody* left = Floating("left", {-1, -1, 0});
  Rigidbody* right = Floating("right", {2, -1, 0});
  // Left starts kinematic and without gravity, so that the checks at the end show the explosion
  // changing both.
  left->SetIsKinematic(true);
  left->SetUseGravity(false);
  // The null entry in the middle must be passed over: right still has to be pushed, and no random
  // numbers may be drawn for the gap.
  exploder->allDebris = {left, nullptr, right};
  exploder->enableColliders = false;
  const struct {
    Vector3 randomForce;
    Vector3 randomTorque;
    // Each random vector in use costs three draws for each live body. Two bodies with torque alone
    // take 2 × 3 = 6, and with force as well 12; a zero vector takes none.
    int draws;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}, 0}, {{0, 0, 0}, {1, 1, 1}, 6}, {{1, 0, 0}, {1, 1, 1}, 12}};
  for (const auto& c : cases) {
    exploder->randomForce = c.randomForce;
    exploder->randomTorque = c.randomTorque;
    engine::Random& random = world().random();
    const auto before = random.state();
    exploder->Explode();
    const auto after = random.state();
    // Rewinding and drawing the expected number of values must lead to the same state as the
    // explosion did. One draw more or less would shift all later random results in the world.
    random.SetState(before);
    for (int i = 0; i < c.draws; ++i) random.value();
    EXPECT_EQ(random.state(), after) << c.draws;
  }
  // Both are pushed away along x, the nearer harder; each is dynamic with gravity now.
  EXPECT_LT(left->velocity().x, 0);
  EXPECT_GT(right->velocity().x, 0);
  EXPECT_FALSE(left->isKinematic());
  EXPECT_TRUE(left->useGravity());
}

TEST_F(PhysicsUtilitiesTest, TheDelayedSwitchOnActsOnTheLatestExplosionsColliders) {
  auto* exploder = Make("bomb")->AddComponent<PhysicalExploder>();
  Rigidbody* first = Floating("first", {1, 0, 0});
  Rigidbody* second = Floating("second", {-1, 0, 0});
  exploder->enableCollidersDelay = 0.5f;
  exploder->allDebris = {first};
  exploder->Explode();
  // The explosion switches the colliders off at once; the delay concerns only switching them on
  // again.
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled());
  RunFor(0.3f, 0.1f);
  exploder->allDebris = {second};
  // The second explosion's own switch-on is not due until about 5.3 s, so it cannot be what
  // enables a collider at 0.6 s.
  exploder->enableCollidersDelay = 5;
  exploder->Explode();
  RunFor(0.3f, 0.1f);  // the first call is due: it switches on the second explosion's
  // The first call falls due at 0.5 s and works on the debris of the moment, which is now second.
  // The collider of first therefore stays off.
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(second->GetComponent<engine::Collider>()->enabled());
}

TEST_F(PhysicsUtilitiesTest, IgnoringCollisionsLastsWhileEnabled) {
  auto* a = Make("a")->AddComponent<engine::BoxCollider>();
  auto* b = Make("b")->AddComponent<engine::BoxCollider>();
  auto* c = Make("c")->AddComponent<engine::BoxCollider>();
  auto* ignore = Make("ignore")->AddComponent<IgnoreCollision>();
  // A new component is enabled already. It is switched off while the lists are filled, so that
  // enabling it finds them complete.
  ignore->SetEnabled(false);
  ignore->colliders = {a, nullptr};
  ignore->otherColliders = {b, c};
  ignore->SetEnabled(true);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a, b));
  // Asked in the reverse order on purpose: ignoring holds for a pair whichever collider is named
  // first. The null in the first list adds no pair.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c, a));
  // Disabling restores the pairs, even one that another asked to ignore.
  engine::Physics::IgnoreCollision(a, b);
  ignore->SetEnabled(false);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(a, b));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(a, c));
}

TEST_F(PhysicsUtilitiesTest, TheCentreOfMassIsSetOnceAtTheStart) {
  Rigidbody* body = Floating("body", {0, 0, 0});
  auto* reset = body->gameObject()->AddComponent<ResetCenterOfMass>();
  reset->centerOfMass = {0, -0.25f, 0};
  // The component removes itself within the tick, so a plain pointer would be left dangling. The
  // Ref turns false instead and can still be asked.
  const engine::Ref<ResetCenterOfMass> ref = reset;
  Tick();
  EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.25f, 0));
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace wx
