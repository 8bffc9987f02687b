/*
 * Runs a flower and a body unit through changes of power and checks what they show.
 * ApplyFlowerState passes a power to the flower: 8 grows the bud, 9 opens the petals too, and
 * below 8 the petals close before the bud goes. The body unit follows the number beside it and
 * passes changes on to its elements. The flower's steps run as routines, so a tick or a run of
 * time must pass before the state is read.
 */
#include "presentation/plant_parts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "duel/tests/duel_test.h"
#include "engine/render/mesh.h"
#include "engine/world.h"
#include "presentation/effect_power_visuals.h"
#include "rules/effects/effect.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

class PlantPartsTest : public duel_test::DuelTest {
 protected:
  // A flower with a bud and two petals, each petal opening in 0.3 s and closing in 0.4 s.
  FlowerController* MakeFlower() {
    engine::GameObject* object = Make("flower");
    // Activated last, so that the flower finds its petals and takes its wait times, 0.3 in and 0.4
    // out, from their transitions.
    object->SetActive(false);
    auto* flower = object->AddComponent<FlowerController>();
    flower->FlowerTransition = Make("bud", object)->AddComponent<WidgetTransitionManager>();
    for (const char* name : {"petal 1", "petal 2"}) {
      engine::GameObject* petalObject = Make(name, object);
      auto* petal = petalObject->AddComponent<TreeLeaf>();
      auto* grow = petalObject->AddComponent<WidgetTransitionManager>();
      grow->durationIn = 0.3f;
      grow->durationOut = 0.4f;
      petal->myMeshRenderer = petalObject->AddComponent<engine::MeshRenderer>();
    }
    object->SetActive(true);
    return flower;
  }

  // An effect of `power` rounds left behind the number.
  void SetPower(EffectNumberSync* number, int power) {
    // The fixture shares ownership, so each effect lives until the end of the test whatever the
    // number keeps.
    effects.push_back(std::make_shared<Effect>(EffectType::Shield, EffectDurationType::Temporary, power));
    number->SetActor(effects.back());
    Tick();
  }

  std::vector<std::shared_ptr<Effect>> effects;
};

TEST_F(PlantPartsTest, TheBudGrowsAtEightThePetalsOpenAtNineAndCloseBelowEight) {
  FlowerController* flower = MakeFlower();
  ASSERT_EQ(flower->FlowerPetals.size(), 2u);
  EXPECT_FLOAT_EQ(flower->FloweringWaitTime, 0.3f);
  EXPECT_FLOAT_EQ(flower->BackFloweringWaitTime, 0.4f);
  for (const auto& petal : flower->FlowerPetals) EXPECT_FALSE(petal->MeshRenderer()->enabled());

  ApplyFlowerState({flower}, 8);
  Tick();
  EXPECT_TRUE(flower->hasFlowerBone);
  EXPECT_FALSE(flower->flowered);
  EXPECT_TRUE(flower->FlowerTransition->IsInOrTransitionIn());

  ApplyFlowerState({flower}, 9);
  Tick();
  EXPECT_TRUE(flower->flowered);
  for (const auto& petal : flower->FlowerPetals) {
    EXPECT_TRUE(petal->isGrown);
    EXPECT_TRUE(petal->MeshRenderer()->enabled());
  }

  ApplyFlowerState({flower}, 7);
  Tick();
  EXPECT_FALSE(flower->flowered);
  for (const auto& petal : flower->FlowerPetals) {
    EXPECT_FALSE(petal->isGrown);
    EXPECT_TRUE(petal->MeshRenderer()->enabled());  // shrinking keeps the mesh
  }
  EXPECT_TRUE(flower->hasFlowerBone);
  // Still short of the 0.4 s the petals need to close, so the bud stays; the further 0.2 s goes
  // past it.
  RunFor(0.3f);
  EXPECT_TRUE(flower->hasFlowerBone);
  RunFor(0.2f);
  EXPECT_FALSE(flower->hasFlowerBone);
  EXPECT_FALSE(flower->FlowerTransition->IsInOrTransitionIn());
}

TEST_F(PlantPartsTest, ABudAloneIsWithdrawnAtOnceAndADisabledFlowerStopsItsRoutines) {
  FlowerController* flower = MakeFlower();
  ApplyFlowerState({flower}, 8);
  // At 8 no petal has opened, so there is no closing to wait for and the bud goes within one tick.
  ApplyFlowerState({flower}, 7);
  Tick();
  EXPECT_FALSE(flower->hasFlowerBone);

  ApplyFlowerState({flower}, 9);
  Tick();
  ApplyFlowerState({flower}, 0);
  flower->gameObject()->SetActive(false);
  // Far longer than the 0.4 s wait, so a withdrawal still running would have cleared the flag.
  RunFor(1);
  EXPECT_TRUE(flower->hasFlowerBone);  // the withdrawal stopped with the flower
}

TEST_F(PlantPartsTest, AFlowerWithoutPetalsOpensWithoutChange) {
  auto* flower = Make("bare flower")->AddComponent<FlowerController>();
  // With no petals to ask, both waits fall back to 0.5.
  EXPECT_FLOAT_EQ(flower->FloweringWaitTime, 0.5f);
  EXPECT_FLOAT_EQ(flower->BackFloweringWaitTime, 0.5f);
  flower->StartRoutine(flower->Flowering());
  Tick();
  EXPECT_TRUE(flower->flowered);
  // Going back to the bud stage also takes back the flowered state.
  flower->GrowFlowerBone();
  EXPECT_FALSE(flower->flowered);
  EXPECT_TRUE(flower->hasFlowerBone);
}

TEST_F(PlantPartsTest, ABodyUnitShowsFromItsLevelAndItsElementsHearItOnce) {
  engine::GameObject* object = Make("unit");
  object->SetActive(false);
  auto* number = object->AddComponent<EffectNumberSync>();
  auto* unit = object->AddComponent<BodyUnitController>();
  engine::GameObject* elementObject = Make("element", object);
  auto* element = elementObject->AddComponent<BodyUnitElement>();
  element->meshRenderer = elementObject->AddComponent<engine::MeshRenderer>();
  object->SetActive(true);
  EXPECT_FALSE(element->meshRenderer->enabled());
  int shown = 0;
  int hidden = 0;
  // Listening starts after activation, so whatever the element raised while starting is not in the
  // counts.
  element->onElementActive.AddListener([&] { ++shown; });
  element->onElementInActive.AddListener([&] { ++hidden; });

  // Switched off and on again, the element still hears each change once.
  elementObject->SetActive(false);
  elementObject->SetActive(true);

  struct Step {
    int power;
    bool active;
    int shown;
    int hidden;
  };
  // The counts are running totals. Power 3 raises no event, as the unit is already shown from
  // power 1; 0 hides it and the second 1 shows it again.
  for (const Step& s : {Step{1, true, 1, 0}, Step{3, true, 1, 0}, Step{0, false, 1, 1}, Step{1, true, 2, 1}}) {
    SetPower(number, s.power);
    EXPECT_EQ(unit->isActive, s.active) << "power " << s.power;
    EXPECT_EQ(shown, s.shown) << "power " << s.power;
    EXPECT_EQ(hidden, s.hidden) << "power " << s.power;
  }

  // A destroyed element leaves no handler behind.
  world().Destroy(elementObject);
  Tick();
  SetPower(number, 0);
  EXPECT_FALSE(unit->isActive);
}

}  // namespace
}  // namespace wx
