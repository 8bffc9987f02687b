#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "localization/localization.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/save_system.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {
namespace scene_path_test {

using State = TransitionManager::StateTypes;

// The game as it starts, with a journal of every scene that loads and of the cover's moves.
class ScenePathTest : public engine::testing::EngineTest {
 protected:
  ScenePathTest() {
    RegisterGameContent(world());
    InstallSaveSystem(world());
    InstallLocalization(world());
    InstallInitializationScenesLoader(world());
    world().scenes().sceneLoaded.Add([this](engine::Scene scene, engine::LoadSceneMode) {
      journal.push_back("load " + scene.name());
    });
  }
  void Start() {
    ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
    GlobalScreenTransition* cover = GlobalScreenTransition::Instance();
    cover->TransitionInCompleted.Add([this](auto*, bool, State) { journal.push_back("covered"); });
    cover->TransitionOutCompleted.Add([this](auto*, bool, State) { journal.push_back("uncovered"); });
  }
  std::string Active() { return world().scenes().GetActiveScene().name(); }
  void Press(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }

  std::vector<std::string> journal;
};

TEST_F(ScenePathTest, StartsInInitializationThenGoesHomeBehindTheCover) {
  Start();
  RunFor(3);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"load Initialization", "covered", "load Home", "uncovered"}));
  EXPECT_TRUE(GlobalScreenTransition::Instance()->IsStateOut());
}

TEST_F(ScenePathTest, VersusTheComputerSetsTheModeAndReachesTheDuelThroughThePreloaderAndItsEndGoesHome) {
  Start();
  RunFor(3);
  journal.clear();
  Press("Versus Computer");
  RunFor(4);
  EXPECT_EQ(GameContext::GameMode(), GameMode::AiVs);
  EXPECT_EQ(Active(), kDuelScene);
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Game Preloader", "uncovered", "covered", "load Duel",
                                               "uncovered"}));
  VsGameRoundController* rounds = GameController::RoundController();
  ASSERT_NE(rounds, nullptr);

  journal.clear();
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  rounds->CreatureSequence()[1]->Stats()->Kill();
  RunFor(2);
  EXPECT_EQ(Active(), kDuelScene) << "the result stays on screen a while";
  RunFor(3);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Home", "uncovered"}));
}

TEST_F(ScenePathTest, TwoPlayersSetsTheLocalModeAndReachesTheDuel) {
  Start();
  RunFor(3);
  Press("Two Players");
  RunFor(4);
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  EXPECT_EQ(Active(), kDuelScene);
}

}  // namespace scene_path_test
}  // namespace wx
