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
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "input/method/input_method_detector.h"
#include "localization/localization.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/save_system.h"
#include "rules/spells/spell_setting.h"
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

  std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    return selected ? selected->name() : "(none)";
  }
  // The text shown on the object or the first text below it.
  std::string Label(const std::string& name) {
    engine::GameObject* object = world().Find(name);
    if (!object) return "(no " + name + ")";
    auto* text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text() : "(no text on " + name + ")";
  }

  std::vector<std::string> journal;
};

TEST_F(ScenePathTest, StartsInInitializationThenGoesHomeBehindTheCover) {
  Start();
  RunFor(3);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"load Initialization", "covered", "load Home", "uncovered"}));
  EXPECT_TRUE(GlobalScreenTransition::Instance()->IsStateOut());
  ASSERT_NE(InputMethodDetector::Instance(), nullptr) << "the start-up's services outlive its scene";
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

TEST_F(ScenePathTest, TwoPlayersSetsTheLocalModeAndReachesTheDuelWhichCanBeLeftForHome) {
  Start();
  RunFor(3);
  Press("Two Players");
  RunFor(4);
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  EXPECT_EQ(Active(), kDuelScene);
  journal.clear();
  Press("Leave");
  RunFor(2);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(journal, (std::vector<std::string>{"covered", "load Home", "uncovered"}));
}

TEST_F(ScenePathTest, StartingInAnotherSceneAddsInitializationThatStaysThere) {
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(3);
  EXPECT_EQ(Active(), kDuelScene);
  EXPECT_EQ(journal, (std::vector<std::string>{"load Duel", "load Initialization"}));
}

// What the home menu shows, as its texts read now.
TEST_F(ScenePathTest, HomeSpeaksTheChosenLanguage) {
  Start();
  RunFor(3);
  EXPECT_EQ(Label("Versus Computer"), "Versus the computer");
  Press("Chinese");
  EXPECT_EQ(Localization::CurrentLanguage(), LocalizationLanguageTypes::Chinese);
  EXPECT_EQ(Label("Versus Computer"), "对战电脑");
  EXPECT_EQ(Label("Title"), "五行对决");
  Press("English");
  EXPECT_EQ(Label("Two Players"), "Two players on this machine");
}

TEST_F(ScenePathTest, HomesKeysMoveThroughTheMenuAndTheRulesOpenInItsPlace) {
  Start();
  RunFor(3);
  EXPECT_EQ(Selected(), "Versus Computer");
  world().input().PressKey(engine::KeyCode::DownArrow);
  Tick();
  world().input().ReleaseKey(engine::KeyCode::DownArrow);
  Tick();
  EXPECT_EQ(Selected(), "Two Players");
  Press("Rules");
  Tick();
  EXPECT_EQ(Selected(), "Close");
  engine::GameObject* rules = world().Find("Rules");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(world().Find("Menu"), nullptr) << "the menu is hidden behind the rules";
  EXPECT_EQ(Label("Goal").substr(0, 24), "Bring your opponent's hi");
  Press("Close");
  Tick();
  EXPECT_NE(world().Find("Menu"), nullptr);
  EXPECT_EQ(Selected(), "Two Players") << "the menu's selection is where it was";
  EXPECT_FALSE(rules->activeInHierarchy());
}

TEST_F(ScenePathTest, TheKeysReachEveryEntryOfHome) {
  Start();
  RunFor(3);
  struct Step {
    engine::KeyCode key;
    const char* selected;
  };
  const Step steps[] = {
      {engine::KeyCode::DownArrow, "Two Players"}, {engine::KeyCode::DownArrow, "Rules"},
      {engine::KeyCode::DownArrow, "English"},     {engine::KeyCode::DownArrow, "Chinese"},
      {engine::KeyCode::DownArrow, "Quit"},        {engine::KeyCode::UpArrow, "Chinese"},
  };
  for (const Step& step : steps) {
    world().input().PressKey(step.key);
    Tick();
    world().input().ReleaseKey(step.key);
    Tick();
    EXPECT_EQ(Selected(), step.selected);
  }
}

TEST_F(ScenePathTest, TheRulesHaveAPageForEachSpellOfTheGame) {
  Start();
  RunFor(3);
  // The first and the last of the ten spells a mage casts.
  SpellSetting* first = SpellSetting::GetBySpellType(SpellType::EarthInBarrier);
  SpellSetting* last = SpellSetting::GetBySpellType(SpellType::WoodOutThorn);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  Press("Rules");
  Press("Icon " + last->name());
  const std::string lastPage = "Page " + last->name();
  ASSERT_NE(world().Find(lastPage), nullptr);
  EXPECT_EQ(world().Find("Navigation"), nullptr);
  EXPECT_EQ(Label(lastPage), last->title.ToString());
  EXPECT_EQ(Label("Description"), last->Description());
  EXPECT_FALSE(Label("Description").empty());
  Press("Next");
  EXPECT_NE(world().Find("Page " + first->name()), nullptr) << "the last page leads to the first spell's";
  Press("Contents");
  EXPECT_NE(world().Find("Navigation"), nullptr);
}

TEST_F(ScenePathTest, QuitEndsTheGame) {
  Start();
  RunFor(3);
  Press("Quit");
  EXPECT_TRUE(world().isQuitting());
}

}  // namespace scene_path_test
}  // namespace wx
