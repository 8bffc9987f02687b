// The energy emission of a creature's body: each kind keeps its emitters on for the time asked,
// from the latest call, and an emission no longer wanted switches them off.
#include "presentation/creature_energy_emit_controller.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

class CreatureEnergyEmitControllerTest : public engine::testing::EngineTest {
 protected:
  // Three points, one each for the chest, the hand and the rain emission, are enough to tell the
  // kinds apart. They start inactive, so an active one shows that a call switched it on.
  CreatureEnergyEmitControllerTest() {
    emitter = Make("model")->AddComponent<CreatureEnergyEmitController>();
    for (engine::Ref<engine::GameObject>* point :
         {&emitter->chestEnergymitter, &emitter->handLeftEnergyEmitter, &emitter->handLeftRainEnergyEmitter}) {
      *point = Make("emitter", emitter->gameObject());
      (*point)->SetActive(false);
    }
  }
  static bool On(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
  CreatureEnergyEmitController* emitter;
};

TEST_F(CreatureEnergyEmitControllerTest, ACallAgainWhileItPlaysExtendsItFromThatCall) {
  emitter->EnergyEmitByChest(1);
  EXPECT_TRUE(On(emitter->chestEnergymitter));
  RunFor(0.5f);
  // Halfway through the first second the time starts afresh and now ends at 1.5 s. The checks at
  // 1.4 s and 1.6 s lie on either side of it; the first call's end at 1 s must not switch the
  // emitter off.
  emitter->EnergyEmitByChest(1);
  RunFor(0.9f);
  EXPECT_TRUE(On(emitter->chestEnergymitter)) << "1.4 s after the first call";
  RunFor(0.2f);
  EXPECT_FALSE(On(emitter->chestEnergymitter)) << "1.6 s after it";
  EXPECT_FALSE(emitter->IsEmitting("EnergyEmitByChestForSeconds"));
}

TEST_F(CreatureEnergyEmitControllerTest, KindsAreIndependentAndAnUnwantedEmissionStopsAtOnce) {
  emitter->EnergyEmitByHands(5);
  emitter->EnergyRainEmitByHands(5);
  emitter->emitEnabled = false;
  // With emission switched off, a call does not start its kind but stops it if it is running.
  // Changing the flag alone stops nothing: the hands go on until their 5 s are over.
  emitter->EnergyRainEmitByHands(5);
  EXPECT_FALSE(On(emitter->handLeftRainEnergyEmitter));
  EXPECT_TRUE(On(emitter->handLeftEnergyEmitter));
  // The chest was not emitting, and the refused call leaves it off.
  emitter->EnergyEmitByChest(5);
  EXPECT_FALSE(On(emitter->chestEnergymitter));
  RunFor(5.1f);
  EXPECT_FALSE(On(emitter->handLeftEnergyEmitter));

  // No time: on, and off at the next frame.
  emitter->emitEnabled = true;
  emitter->EnergyEmitByChest(0);
  EXPECT_TRUE(On(emitter->chestEnergymitter));
  Tick();
  EXPECT_FALSE(On(emitter->chestEnergymitter));
}

TEST_F(CreatureEnergyEmitControllerTest, DisablingEndsTheEmissions) {
  emitter->EnergyEmitByChest(1);
  // Disabling ends the routine before its last step, the one that switches the emitter off.
  // Enabling again does not resume it, so the emitter is still on after 2 s, well past the second
  // asked for.
  emitter->SetEnabled(false);
  EXPECT_FALSE(emitter->IsEmitting("EnergyEmitByChestForSeconds"));
  emitter->SetEnabled(true);
  RunFor(2);
  EXPECT_TRUE(On(emitter->chestEnergymitter)) << "left as it was when the routine ended";
}

}  // namespace
}  // namespace wx
