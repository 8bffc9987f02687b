/*
 * Places a spawner on a gun that is raised and turned, attaches one kind of listener beside it,
 * spawns sparks and checks what the listener did to them. Forces, inherited speed, messages and
 * the cube placer show their effect as soon as Spawn returns. The circle's burst mode needs to
 * know how many instances a frame produced, so it holds them until the late update, which Tick
 * runs. Expected vectors are in world space, with the gun at (0, 1, 0), its forward along +x and
 * its right along -z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "motion/physics/speedometer.h"
#include "motion/spawn/template_spawner.h"
#include "motion/spawn/template_spawner_listeners.h"
#include "motion/spawn/template_spawner_placers.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// What a spawned spark heard by name.
class Spark : public engine::Behaviour {
 public:
  // Messages are sent by a string, and C++ cannot look up a method by its name, so the handler has
  // to be registered under that string.
  Spark() { RegisterMessage("Ignite", &Spark::Ignite); }
  void Ignite(bool lit) { heard.push_back(lit ? "lit" : "unlit"); }
  std::vector<std::string> heard;
};

class SpawnerListenersTest : public engine::testing::EngineTest {
 protected:
  SpawnerListenersTest() {
    spark_ = world().resources().CreateAt<engine::Prefab>("Sparks/spark", "spark", [](GameObject& root) {
      // Without gravity, the velocity read back comes from the listeners alone.
      root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
      root.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
      root.AddComponent<Spark>();
      // The child has a Spark of its own, so a test can tell whether a message went to the root or
      // to the child.
      GameObject* tail = root.world().CreateGameObject("tail", &root);
      tail->AddComponent<Spark>();
    });
    GameObject* gun = Make("gun");
    gun->transform()->SetPosition({0, 1, 0});
    gun->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward along +x
    spawner_ = gun->AddComponent<TemplateSpawner>();
    spawner_->template_ = spark_;
  }
  template <class T>
  T* Listener() {
    auto* listener = spawner_->gameObject()->AddComponent<T>();
    // A component added to an active object is enabled at once, before it knows its spawner.
    // Switching it off and on round the assignment makes it go through enabling again with the
    // spawner set.
    listener->SetEnabled(false);
    listener->templateSpawner = spawner_;
    listener->SetEnabled(true);
    return listener;
  }
  engine::Prefab* spark_ = nullptr;
  TemplateSpawner* spawner_ = nullptr;
};

TEST_F(SpawnerListenersTest, AForcePushesAlongTheListenersForwardAxisOrIntoItsCone) {
  auto* push = Listener<TemplateSpawnerForce>();
  GameObject* spark = spawner_->Spawn();
  EXPECT_EQ(spark->GetComponent<engine::Rigidbody>()->velocity(), Vector3(5, 0, 0));
  // Left on, it would push the following sparks as well, and its speed would add to that of the
  // cone.
  push->SetEnabled(false);

  auto* cone = Listener<TemplateSpawnerForceCone>();
  // No pitch closes the cone to its axis, so the random yaw has no effect and every spark gets the
  // same velocity.
  cone->pitchRange = {0, 0};
  for (int i = 0; i < 5; ++i) {
    spark = spawner_->Spawn();
    EXPECT_EQ(spark->GetComponent<engine::Rigidbody>()->velocity(), Vector3(5, 0, 0)) << i;
  }
  // Pitch away from the axis, yaw round it.
  EXPECT_EQ(cone->GetConeDirection(90, 0), Vector3(0, -1, 0));
  // At a pitch of 90 the direction is square to the axis. Yaw 0 points down, and a quarter turn
  // brings it to -z.
  EXPECT_EQ(cone->GetConeDirection(90, 90), Vector3(0, 0, -1));  // the listener's right
  // Yaw turns the direction round the axis without changing its distance from it, so a pitch of 25
  // stays 25 degrees from +x at any yaw, here 200.
  EXPECT_NEAR(Vector3::Angle(cone->GetConeDirection(25, 200), Vector3(1, 0, 0)), 25, 1e-3f);
}

TEST_F(SpawnerListenersTest, InheritedSpeedComesFromASpeedometerBesideTheListener) {
  Listener<TemplateSpawnerInheritSpeed>();
  GameObject* resting = spawner_->Spawn();
  EXPECT_EQ(resting->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero);  // no speedometer

  auto* meter = spawner_->gameObject()->AddComponent<Speedometer>();
  meter->SetTarget(spawner_->gameObject());
  // Switched off and on so that the meter is enabled with its target already set.
  meter->SetEnabled(false);
  meter->SetEnabled(true);
  // World space matters, because the gun's own z axis points along +x. Moving 0.5 in a tick of
  // 0.25 seconds gives the speed of 2 that the spark inherits.
  spawner_->transform()->Translate({0, 0, 0.5f}, engine::Space::World);
  Tick(0.25f);  // the gun moves 2 per second along z
  GameObject* moving = spawner_->Spawn();
  EXPECT_EQ(moving->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 2));
}

TEST_F(SpawnerListenersTest, AMessageReachesTheInstanceOrTheChildOnItsPath) {
  auto* sender = Listener<TemplateSpawnerMessageSender>();
  sender->methodName = "Ignite";
  sender->valueType = TemplateSpawnerMessageSender::MessageValueType::Bool;
  sender->SetValueBool(true);
  sender->logInfo = true;
  GameObject* spark = spawner_->Spawn();
  EXPECT_EQ(spark->GetComponent<Spark>()->heard, std::vector<std::string>{"lit"});
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Send message Ignite with value True to spark(Clone) (Transform)"));

  // With a path set, the message goes to the child it leads to, and the root hears nothing.
  sender->childPath = {"tail"};
  spark = spawner_->Spawn();
  EXPECT_TRUE(spark->GetComponent<Spark>()->heard.empty());
  EXPECT_EQ(spark->transform()->Find("tail")->GetComponent<Spark>()->heard, std::vector<std::string>{"lit"});

  // The tail has no child of this name. The message is then dropped with a warning, not delivered
  // to the last part of the path that was found.
  sender->childPath = {"tail", "flame"};
  spark = spawner_->Spawn();
  EXPECT_TRUE(spark->transform()->Find("tail")->GetComponent<Spark>()->heard.empty());
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 1);
}

TEST_F(SpawnerListenersTest, ABurstSpreadsTheFramesInstancesEvenlyAtTheLateUpdate) {
  auto* circle = Listener<TemplateSpawnerPlacerCircle>();
  circle->arcMode = TemplateSpawnerPlacerCircle::ArcModeTypes::BurstSpread;
  // Zero thickness keeps instances on the rim, at exactly the radius, so positions can be compared
  // without a range.
  circle->radiusThickness = 0;
  circle->radius = 2;
  const std::vector<GameObject*> sparks = spawner_->Spawn(4);
  for (GameObject* spark : sparks)
    EXPECT_EQ(spark->transform()->position(), Vector3(0, 1, 0));  // until the late update
  Tick();
  // The placer faces +x: angles 0, 90, 180 and 270 about its up axis.
  const Vector3 expected[] = {{2, 1, 0}, {0, 1, -2}, {-2, 1, 0}, {0, 1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sparks[i]->transform()->position(), expected[i]) << i;
    // Each spark faces outwards. The second, for example, has a yaw of 180, which looks along -z,
    // and it sits on the -z side of the centre.
    EXPECT_EQ(sparks[i]->transform()->rotation(), Quaternion::Euler(0, 90 + 90.f * i, 0)) << i;
  }
  // The list has to be emptied after placing, or the next frame would count and move these sparks
  // again.
  EXPECT_TRUE(circle->spawnedInstancesThisFrame.empty());

  // At random on the rim, a destroyed instance is passed over.
  circle->arcMode = TemplateSpawnerPlacerCircle::ArcModeTypes::Random;
  const std::vector<GameObject*> more = spawner_->Spawn(3);
  DestroyImmediate(more[1]);
  Tick();
  // The angle is random, so the distance of 2 from the gun's position is what can be checked for
  // the two survivors.
  for (GameObject* spark : {more[0], more[2]})
    EXPECT_NEAR((spark->transform()->position() - Vector3(0, 1, 0)).magnitude(), 2, 1e-4f);
}

TEST_F(SpawnerListenersTest, AFlatCubeScattersOnASquare) {
  auto* cube = Listener<TemplateSpawnerPlacerCube>();
  // A size of 2 reaches 1 to either side of the gun, and a height of 0 keeps y at exactly 1. The
  // gun's quarter turn swaps x and z, which makes no difference to a square.
  cube->size = {2, 0, 2};
  for (int i = 0; i < 20; ++i) {
    const Vector3 at = spawner_->Spawn()->transform()->position();
    EXPECT_EQ(at.y, 1) << i;
    EXPECT_LE(std::fabs(at.x), 1) << i;
    EXPECT_LE(std::fabs(at.z), 1) << i;
  }
}

}  // namespace
}  // namespace wx
