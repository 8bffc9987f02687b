/*
 * Tests how a match is set up from its configure: an environment is chosen, the creatures get
 * their stats and the boards are drawn anew. The order of these steps shows in the result, since
 * the boards depend on the weights that the environment brings. The fixture leaves the water arena
 * as the one candidate for a random choice and gives it a huge weight for water, so both the
 * chosen type and the tiles can be predicted. The battle configure takes its environment from a
 * setter or from a saved choice, while the encounter keeps to a random one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/battle_game_configure.h"
#include "duel/encounter_game_configure.h"
#include "duel/env_randomizer.h"
#include "duel/env_settings.h"
#include "duel/env_settings_controller.h"
#include "duel/game_resources.h"
#include "duel/tests/setup_test.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"

namespace wx::duel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A duel scene with an environment controller, game resources whose only unlocked environment is
// the water arena (its boards draw water at a weight of 1000), and the encounter's configures as
// a new run has them (they are kept per world).
class GameConfigureTest : public SetupTest {
 protected:
  GameConfigureTest() {
    // The water arena is a member and is made before this body runs, so in this fixture Default
    // comes after it in the storage.
    MakeEnv(EnvType::Default);
    water->bonusElementWeights = {{ElementType::Water, 1000}};
    controller = Make("environment")->AddComponent<EnvSettingsController>();
    GameResources* resources = MakeGameResources();
    auto* lockable = world().resources().Create<LockableObject>("lockable water");
    // No medal is set, so the arena is unlocked from the start. As the only entry it is drawn
    // every time.
    lockable->lockedObject = water;
    resources->lockableEnvList->lockableObjects.emplace_back(lockable);
    encounter->envRandomizer = world().resources().Create<EnvRandomizer>("env randomizer");
    Tick();
  }

  // Stops at the first tile of another element. With the weight of 1000, a whole board of water
  // tells that the environment's weights were there when it was drawn.
  static bool AllWater(Creature* creature) {
    for (const auto& tile : creature->ElementsBoard()->buttons)
      if (tile->ElementType() != ElementType::Water) return false;
    return true;
  }

  EnvSettings* water = MakeEnv(EnvType::ElementWater);
  EnvSettingsController* controller = nullptr;
  EncounterGameConfigure* encounter = world().resources().Create<EncounterGameConfigure>("encounter");
};

TEST_F(GameConfigureTest, SetupResolvesTheEnvironmentThenTheCreaturesThenTheBoards) {
  auto npc = std::make_shared<CreatureConfigureBasic>();
  npc->hpTotal = 45;
  npc->overrideElementWeights = true;
  // The opponent asks for metal at a weight of 1, against which the environment's 1000 for water
  // has to win. Its board of water below shows that the bonus also counts when a creature
  // overrides its weights.
  npc->weightedElementTypes = {{ElementType::Metal, 1}};
  EncounterGameConfigure::SetNpcCreatureConfig(npc);
  std::vector<int> hpAtEnvChange;
  // Takes the opponent's hit points at the moment the environment changes. They are still 30 there
  // and 45 after the setup, which puts the environment before the creatures.
  controller->EnvChanged.Add([&](EnvSettingsController*) { hpAtEnvChange.push_back(enemy->Stats()->hpTotal); });
  encounter->Setup();

  EXPECT_EQ(controller->ActiveEnvType(), EnvType::ElementWater);
  EXPECT_THAT(hpAtEnvChange, ElementsAre(30));
  EXPECT_EQ(enemy->Stats()->hpTotal, 45);
  EXPECT_EQ(player->Stats()->hpTotal, 30);
  // Every board was drawn with the environment's weights in place.
  EXPECT_TRUE(AllWater(player));
  EXPECT_TRUE(AllWater(enemy));
  // The first log line is written before the random type is resolved, so it says Random and not
  // the water arena. Enums appear as numbers: the element 0 is Metal.
  EXPECT_EQ(logs().Texts(engine::LogType::Log).front(),
            "Setup configure encounter: Env = Random, NPC Creature = {\"turnsPerRound\":3,\"hpTotal\":45,"
            "\"elementsPerRow\":7,\"overrideElementWeights\":true,\"weightedElementTypes\":[{\"element\":0,"
            "\"weight\":1.0}],\"description\":\"\"}");
}

TEST_F(GameConfigureTest, TheEncounterEnvironmentIsAlwaysRandom) {
  encounter->SetEnvType(EnvType::ElementFire);
  // The setter refuses with a warning and does not throw; the value before and after is Random.
  EXPECT_EQ(encounter->EnvType(), EnvType::Random);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("EnvType of encounter is always Random. Cannot set."));
}

TEST_F(GameConfigureTest, ARandomEnvironmentWithoutARandomizerIsTheDefaultOne) {
  GameContext::SetGameMode(GameMode::AiVs);
  auto* battle = world().resources().Create<BattleGameConfigure>("battle");
  battle->SetEnvTypeToRandom();
  // Starts from another type, so that Default at the end is the work of Setup and not what the
  // scene began with.
  controller->SetActiveEnvType(EnvType::ElementWater);
  battle->Setup();
  EXPECT_EQ(controller->ActiveEnvType(), EnvType::Default);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("envRandomizer is null. GetRandomEnvType will return Default"));
  EXPECT_EQ(battle->EnvType(), EnvType::Random) << "the choice stays random for the next match";
}

TEST_F(GameConfigureTest, TheSavedEnvironmentChoiceOfTheModeIsSetUp) {
  GameContext::SetGameMode(GameMode::LocalVs);
  auto* battle = world().resources().Create<BattleGameConfigure>("battle");
  battle->envChoiceSaver = world().resources().Create<ChoiceByGameModeSaver>("env choice");
  battle->envChoiceSaver->SetChoiceForGameMode(static_cast<int>(EnvType::ElementWater), GameMode::LocalVs, 0);
  // The choice was saved for the current mode, LocalVs. This call brings it into the configure and
  // has to come before Setup, which works with what the configure holds by then.
  battle->ConfigureByChoiceSavers();
  battle->Setup();
  EXPECT_EQ(controller->ActiveEnvType(), EnvType::ElementWater);
  EXPECT_TRUE(AllWater(enemy));
}

TEST_F(GameConfigureTest, WithoutARoundControllerTheBoardsStayAsTheyWere) {
  // Destroyed at once and not at the end of the frame, because the next call looks for the
  // controller without a tick in between.
  engine::DestroyImmediate(rounds->gameObject());
  const std::string tiles = Tiles(player);
  logs().Clear();
  GameConfigureUtilities::RandomizeElementsBoardForAllCreatures();
  EXPECT_EQ(Tiles(player), tiles);
  EXPECT_THAT(
      logs().Texts(engine::LogType::Warning),
      ElementsAre("RandomizeElementsBoardForAllCreatures failed. Cannot find instance of VsGameRoundController."));
}

}  // namespace
}  // namespace wx::duel_test
