// Variators: which variation an index applies, the random turn's steps, toggling and turning
// twice, the variator removing itself, and the variations' button names.
#include "media/render/variators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using engine::Vector3;

class VariatorsTest : public engine::testing::EngineTest {
 protected:
  // A variator kept on its object, set up before it wakes.
  template <class V>
  V* Kept(engine::GameObject* object) {
    // The object is inactive while the component is added, so the variator does not wake until
    // destroyOnAwake has been cleared.
    object->SetActive(false);
    auto* variator = object->AddComponent<V>();
    variator->destroyOnAwake = false;
    object->SetActive(true);
    return variator;
  }
};

TEST_F(VariatorsTest, AnIndexAppliesItsVariationAndOneOutsideIsIgnored) {
  engine::GameObject* object = Make("crate");
  auto* variator = Kept<LocalTransformVariator>(object);
  // Variation i puts x at i + 1, so the position tells which index was applied.
  for (float x : {1.f, 2.f, 3.f}) {
    LocalTransformVariation variation;
    variation.localPosition = {x, 0, 0};
    variator->variations.push_back(variation);
  }
  struct Case {
    float index;
    float x;
  };
  // The cases share one object and their order matters: an ignored index shows as the x left by
  // the case before. 2.9 drops its fraction to index 2 and gives 3, -1 and 3 lie outside and leave
  // 1, and 1.2 becomes index 1 and gives 2.
  for (const Case& c : {Case{2.9f, 3}, Case{0, 1}, Case{-1, 1}, Case{3, 1}, Case{1.2f, 2}}) {
    SCOPED_TRACE(c.index);
    variator->ApplyVariationAt(c.index);
    EXPECT_EQ(object->transform()->localPosition().x, c.x);
  }
}

TEST_F(VariatorsTest, ARandomTurnGoesToTheNearestStepHalvesToTheEvenOne) {
  RotateRandomVariation turn;
  struct Case {
    float drawn;
    float angle;
  };
  // With steps of 15 degrees, 22.5 is 1.5 steps and goes to 2, which is 30; 37.5 is 2.5 steps and
  // also goes to 2. 7.5 is half a step and goes to 0, while 8 is just past the half and goes to
  // 15.
  for (const Case& c :
       {Case{22.5f, 30}, Case{37.5f, 30}, Case{7.5f, 0}, Case{-22.5f, -30}, Case{-180, -180}, Case{8, 15}}) {
    SCOPED_TRACE(c.drawn);
    EXPECT_EQ(turn.SteppedAngle(c.drawn), c.angle);
  }
  engine::GameObject* object = Make("rock");
  // The angle is drawn at random, so one pass would prove little. Resetting the rotation makes
  // each yaw the result of a single turn.
  for (int i = 0; i < 20; ++i) {
    object->transform()->SetLocalRotation(engine::Quaternion::identity);
    turn.Apply(*object);
    const float yaw = object->transform()->localEulerAngles().y;
    // std::remainder measures the signed distance to the nearest multiple of 15, so a yaw of
    // 14.9999 counts as close to 0; fmod would report almost 15.
    EXPECT_NEAR(std::remainder(yaw, 15.f), 0, 1e-3f) << yaw;
  }
}

TEST_F(VariatorsTest, TogglingAndTurningTwice) {
  engine::GameObject* object = Make("house");
  engine::GameObject* door = Make("Door", object);
  auto* toggles = Kept<ChildActivationVariator>(object);
  toggles->variations.emplace_back();
  toggles->variations[0].child = door;
  toggles->ApplyVariationAt(0);
  EXPECT_FALSE(door->activeSelf());
  // Applying the same index again flips the child back, so the variation depends on the present
  // state and does not set a fixed one.
  toggles->ApplyVariationAt(0);
  EXPECT_TRUE(door->activeSelf());

  auto* turns = Kept<RotateVariator>(object);
  turns->variations.emplace_back();
  // A default turn is 90 degrees about y and is added to the present rotation, so two of them make
  // 180.
  turns->ApplyVariationAt(0);
  turns->ApplyVariationAt(0);
  EXPECT_NEAR(object->transform()->localEulerAngles().y, 180, 1e-3f);

  // This variation has no child, and applying it must end in a logged warning.
  toggles->variations.emplace_back();
  toggles->ApplyVariationAt(1);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "ChildActivationVariation.child is null!"));
}

TEST_F(VariatorsTest, ADefaultVariatorDoesNothingAndIsGoneAfterTheFirstFrame) {
  engine::GameObject* object = Make("crate");
  // Kept is not used here, so destroyOnAwake has its default when the component wakes on the
  // active object.
  object->AddComponent<RotateVariator>()->variations.emplace_back();
  Tick();
  EXPECT_EQ(object->GetComponent<RotateVariator>(), nullptr);
  EXPECT_EQ(object->transform()->localEulerAngles(), Vector3::zero);
}

TEST_F(VariatorsTest, ButtonNamesFallBackAndMarkTheChildsState) {
  engine::GameObject* door = Make("Door");
  ChildActivationVariation toggle;
  // A new variation already has a name, as the last check shows with "A"; the fallback appears
  // only once the name is empty.
  toggle.name.clear();
  toggle.child = door;
  EXPECT_EQ(toggle.ButtonName(), "\u2611Door");
  // The mark is worked out on each call, so the same variation changes its label when the child's
  // state changes.
  door->SetActive(false);
  EXPECT_EQ(toggle.ButtonName(), "\u2612Door");
  RotateVariation turn;
  turn.name.clear();
  EXPECT_EQ(turn.ButtonName(), "(0.00, 90.00, 0.00)");
  MaterialVariation paint;
  paint.name.clear();
  EXPECT_EQ(paint.ButtonName(), "null");
  EXPECT_EQ(RotateVariation().ButtonName(), "A");
}

TEST_F(VariatorsTest, MaterialsAndMeshesGoToTheirTargetsAndAChoiceMigrates) {
  engine::GameObject* object = Make("crate");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto* filter = object->AddComponent<engine::MeshFilter>();
  auto& resources = world().resources();
  engine::Material* wood = resources.Create<engine::Material>("wood");
  engine::Material* iron = resources.Create<engine::Material>("iron");
  auto* first = Kept<MaterialVariator>(object);
  first->renderers = {renderer};
  first->variations.resize(2);
  first->variations[0].material = wood;
  first->variations[1].material = iron;
  first->ApplyVariationAt(1);
  EXPECT_EQ(renderer->sharedMaterial(), iron);

  engine::GameObject* lid = Make("lid", object);
  auto* lidRenderer = lid->AddComponent<engine::MeshRenderer>();
  auto* second = Kept<MaterialVariator>(object);
  second->renderers = {lidRenderer};
  // Variation 0 keeps no material; only index 1 is needed for the choice taken over below.
  second->variations.resize(2);
  engine::Material* darkIron = resources.Create<engine::Material>("dark iron");
  second->variations[1].material = darkIron;
  // The first variator last applied index 1. The second takes over that index, not the material,
  // so its own renderer gets dark iron and not iron.
  second->MigrateFromOther();
  EXPECT_EQ(lidRenderer->sharedMaterial(), darkIron);

  auto* meshes = Kept<MeshVariator>(object);
  meshes->targetMeshFilter = filter;
  meshes->variations.resize(1);
  meshes->variations[0].mesh = resources.Create<engine::Mesh>("round");
  meshes->ApplyVariationAt(0);
  EXPECT_EQ(filter->mesh->name(), "round");
}

}  // namespace
}  // namespace wx
