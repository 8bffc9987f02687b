/*
 * Checks both sides of a hand-over: which scene is chosen around a story match, and how the
 * mountain map then plays the climb. The first fixture runs the two scene choosers and reads the
 * name they leave on a load command. The second builds a map in code and steps time through it.
 * The sides meet in the static CsMountainsAnimator::cutsceneToPlay(), which the choosers fill and
 * the map empties when it starts, so its value outlives a single helper call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/game_context.h"
#include "duel/tests/runtime_game_context.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "flow/commands/wait_time_command.h"
#include "framework/numbers/bool_behaviour.h"
#include "persistence/document/save_file.h"
#include "progression/cutscene_mountains_animator.h"
#include "progression/set_game_preloader_scene_to_load.h"
#include "progression/story_game_level_storage.h"
#include "progression/story_mode_ending_scene.h"
#include "transitions/simple_transition_manager.h"
#include "ui/commands/load_scene_command.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using Cutscene = CutsceneInfo::CutsceneType;

// Its helpers build new objects on every call; what carries over from one call to the next within
// a test is the storage, the game mode and the pending cut-scene.
class StoryScenesTest : public engine::testing::EngineTest {
 protected:
  StoryScenesTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    duel_test::CreateRuntimeGameContext(world().resources());
    storage = world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
    // Nothing here hands the levels to the storage: the tests rely on them being found under
    // "Levels/", with level_02 as the last of the story.
    for (const char* name : {"level_00", "level_01", "level_02"})
      levels.push_back(world().resources().CreateAt<GameLevel>(std::string("Levels/") + name, name));
    // An empty builder is enough, since the tests need the scene's name and none of its content.
    world().scenes().Register("Duel", [] {});
    (void)world().scenes().LoadScene("Duel");
    Tick();
  }
  static void SetCutscene(GameLevel* level, Cutscene type, int mountain = 1, int marker = 2) {
    level->cutsceneInfo = {true, type, mountain, marker};
  }
  LoadSceneCommand* Command() {
    engine::GameObject* object = Make("load");
    // Inactive, so that the command does not start a load; the tests read its sceneName and
    // nothing else.
    object->SetActive(false);
    auto* command = object->AddComponent<LoadSceneCommand>();
    command->sceneName = "its own";
    return command;
  }
  // The preloader's choice for the mode.
  std::string Preload(GameMode mode) {
    GameContext::SetGameMode(mode);
    engine::GameObject* object = Make("preloader");
    // The chooser decides when its object is activated, so the object stays inactive until the
    // dictionary and the command are set. Activated earlier, it would choose with empty fields.
    object->SetActive(false);
    auto* choice = object->AddComponent<SetGamePreloaderSceneToLoad>();
    choice->sceneNameByGameModeDict.SetKeyValue(GameMode::Story, "Story Duel");
    choice->sceneNameByGameModeDict.SetKeyValue(GameMode::AiVs, "Duel");
    choice->loadSceneCommand = Command();
    object->SetActive(true);
    return choice->loadSceneCommand->sceneName;
  }
  // The duel's choice after a match of the level that was current when it started.
  std::string End(bool won) {
    auto* ending = Make("ending")->AddComponent<SetStoryModeEndingSceneToLoad>();
    ending->playerWin = Make("win")->AddComponent<BoolBehaviour>();
    ending->playerWin->SetValue(won);
    ending->loadSceneCommand = Command();
    // The component notes the current level during this frame, so a caller must set the storage's
    // level before calling End.
    Tick();
    ending->SetupEndingScene();
    return ending->loadSceneCommand->sceneName;
  }

  // Borrowed pointers: the assets live in the world's resources. A level's index in the vector is
  // also its place in the story.
  StoryGameLevelStorage* storage = nullptr;
  std::vector<GameLevel*> levels;
};

TEST_F(StoryScenesTest, ThePreloaderShowsTheOpeningCutsceneOnTheMapOnlyInTheStory) {
  EXPECT_EQ(Preload(GameMode::Story), "Story Duel");
  EXPECT_FALSE(CsMountainsAnimator::cutsceneToPlay());
  // No current level was set, so the story stands at its first one, levels[0].
  SetCutscene(levels[0], Cutscene::Opening);
  EXPECT_EQ(Preload(GameMode::AiVs), "Duel");
  EXPECT_FALSE(CsMountainsAnimator::cutsceneToPlay());
  EXPECT_EQ(Preload(GameMode::Story), "CS Mountains");
  // ASSERT rather than EXPECT, because the next line dereferences the optional. The 2 there is
  // SetCutscene's default marker.
  ASSERT_TRUE(CsMountainsAnimator::cutsceneToPlay());
  EXPECT_EQ(CsMountainsAnimator::cutsceneToPlay()->levelIndex, 2);
  // A mode without a scene leaves the command on its own.
  EXPECT_EQ(Preload(GameMode::LocalVs), "its own");
}

TEST_F(StoryScenesTest, TheEndOfAStoryMatchChoosesTheSceneByTheResultAndThePlayedLevel) {
  struct Case {
    const char* what;
    int level;
    bool won;
    const char* scene;
  };
  // Level 1 serves two cases: its ending cut-scene must be ignored after a loss and shown after a
  // win.
  SetCutscene(levels[1], Cutscene::Ending);
  // The type says Ending but the leading flag is false, so this must count as no cut-scene and the
  // win goes "Home".
  levels[2]->cutsceneInfo = {false, Cutscene::Ending, 0, 0};
  const Case cases[] = {
      {"a loss plays the level again", 1, false, "Duel"},
      {"a win goes on to the next level", 0, true, "Game Preloader"},
      {"an ending cut-scene is shown on the map", 1, true, "CS Mountains"},
      {"the last level goes home", 2, true, "Home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pending cut-scene is static; without the reset, the one left by the third case would
    // fail the check of the fourth.
    CsMountainsAnimator::cutsceneToPlay().reset();
    storage->SetCurrentLevel(levels[static_cast<std::size_t>(c.level)]);
    EXPECT_EQ(End(c.won), c.scene);
    EXPECT_EQ(CsMountainsAnimator::cutsceneToPlay().has_value(), std::string(c.scene) == "CS Mountains");
  }
  // Level 0 led to "Game Preloader" in the table above; the flag alone now makes the same win go
  // "Home", although more levels follow.
  levels[0]->isEndingLevel = true;
  storage->SetCurrentLevel(levels[0]);
  EXPECT_EQ(End(true), "Home");
}

// The frame run by Tick fixes the played level as level 1. If the choice used the storage's level
// at the time of SetupEndingScene, it would see level 2, the last, and answer "Home".
TEST_F(StoryScenesTest, TheChoiceIsMadeOnTheLevelPlayedEvenWhenTheStoryMovedOn) {
  storage->SetCurrentLevel(levels[1]);
  auto* ending = Make("ending")->AddComponent<SetStoryModeEndingSceneToLoad>();
  ending->playerWin = Make("win")->AddComponent<BoolBehaviour>();
  ending->playerWin->SetValue(true);
  ending->loadSceneCommand = Command();
  Tick();
  storage->WinCurrentLevel();
  storage->GotoNextLevel();  // now the last level
  ending->SetupEndingScene();
  EXPECT_EQ(ending->loadSceneCommand->sceneName, "Game Preloader");
  EXPECT_EQ(levels[1]->WinTimes(), 1);
}

// A map of three mountains, each with four markers 40 units apart, the markers of the middle one
// 90 apart; everything shows and hides at once.
class StoryMapTest : public engine::testing::EngineTest {
 protected:
  template <class T = SimpleTransitionManager>
  T* Shown(engine::GameObject* object) {
    auto* transition = object->AddComponent<T>();
    // Takes effect before the transition wakes, because the objects passed in all hang under the
    // still inactive map.
    transition->outWhenAwake = false;
    return transition;
  }
  StoryMapTest() {
    engine::GameObject* mapObject = Make("Map");
    // Keeps the components from starting while they are wired up; Begin activates the map once a
    // test has made its own changes.
    mapObject->SetActive(false);
    animator = mapObject->AddComponent<CsMountainsAnimator>();
    animator->hasFinished = mapObject->AddComponent<BoolBehaviour>();
    engine::GameObject* leave = Make("Leave", mapObject);
    // Switched off separately from the map, so that activating the map does not run the load; the
    // animator turns this object on itself.
    leave->SetActive(false);
    animator->loadSceneCommand = leave->AddComponent<LoadSceneCommand>();
    animator->loadSceneCommand->sceneName = "Game Preloader";
    animator->playerTransition = Shown(Make("Player", mapObject));
    animator->focusTransform = Make("Focus", mapObject)->transform();
    for (int m = 0; m < 3; ++m) {
      engine::GameObject* object = Make("Mountain " + std::to_string(m), mapObject);
      auto* mountain = object->AddComponent<CsMountain>();
      mountain->aimTransition = Shown(Make("Aim", object));
      engine::GameObject* root = Make("Levels", object);
      mountain->gameLevelsRoot = root->transform();
      const float step = m == 1 ? 90.f : 40.f;
      for (int i = 0; i < 4; ++i) {
        engine::GameObject* marker = Make("Level " + std::to_string(i), root);
        auto* rect = marker->AddComponent<engine::RectTransform>();
        // The anchored and the world position get the same height, so marker 2 of an outer
        // mountain stands at 80 in both.
        rect->SetAnchoredPosition({0, step * static_cast<float>(i)});
        marker->transform()->SetPosition({0, step * static_cast<float>(i), 0});
        Shown(marker);
        marker->AddComponent<CsMountainFocusPoint>();
        auto* level = marker->AddComponent<CsMountainGameLevel>();
        // Packs mountain and marker into one number: 22 is marker 2 of mountain 2.
        level->onPlayerEntered.AddListener([this, m, i] { entered.push_back(m * 10 + i); }, level);
      }
      engine::GameObject* show = Make("Show", object);
      auto* wait = show->AddComponent<WaitTimeCommand>();
      // The second that revealing a mountain takes; the waits in the tests below count on it.
      wait->time = 1;
      mountain->showCommand = wait;
      animator->mountains.emplace_back(mountain);
    }
  }
  // Aim shown, then each marker shown.
  std::string Shows(int mountain) {
    // "Axx.x" reads: aim shown, markers 0, 1 and 3 shown, marker 2 hidden.
    CsMountain* m = animator->mountains[static_cast<std::size_t>(mountain)].get();
    std::string shown = m->aimTransition->IsStateIn() ? "A" : "-";
    for (const auto& level : m->GameLevels()) shown += level->Transition()->IsStateIn() ? "x" : ".";
    return shown;
  }
  // The indexes are set before the activation because the animator reads them as it starts. A
  // pending cut-scene replaces them, so a test must set one before this call.
  void Begin(int mountain, int marker) {
    animator->mountainIndex = mountain;
    animator->levelIndex = marker;
    animator->gameObject()->SetActive(true);
    Tick();
  }
  bool Finished() const { return animator->hasFinished->Value(); }

  CsMountainsAnimator* animator = nullptr;
  std::vector<int> entered;
};

TEST_F(StoryMapTest, AtTheFirstMarkerTheMountainIsRevealedAboveTheOneJustClimbed) {
  Begin(1, 0);
  EXPECT_EQ(Shows(0), "Axxxx");  // just arrived at the top
  EXPECT_EQ(Shows(1), "-....");  // new
  EXPECT_EQ(Shows(2), "-....");  // invisible
  // The load command is already switched on at the start, well before hasFinished turns true.
  EXPECT_TRUE(animator->loadSceneCommand->gameObject()->activeSelf());
  EXPECT_FALSE(Finished());
  // Just over the one second of the mountain's show command.
  RunFor(1.2f);
  EXPECT_TRUE(Finished());
  // No marker is entered, since a reveal involves no climb.
  EXPECT_THAT(entered, ElementsAre());
}

TEST_F(StoryMapTest, FurtherUpThePlayerClimbsFromThePreviousMarkerToTheCurrentOne) {
  Begin(2, 2);
  EXPECT_EQ(Shows(0), "-xxxx");  // left behind
  EXPECT_EQ(Shows(1), "-xxxx");
  // Climbing: the markers passed and the top, the current one still to come.
  EXPECT_EQ(Shows(2), "Axx.x");
  // The start is marker 1, at 40 * 1; the goal is marker 2, at 80.
  EXPECT_EQ(animator->playerTransition->transform()->position().y, 40);
  // Shown after 2 s, it sets off a second later and takes the shortest move, 2 s for 40 units.
  RunFor(2.1f, 0.05f);
  EXPECT_EQ(Shows(2), "Axxxx");
  // Now 4.0 s in: the move runs from 3 s to 5 s, so the player is on the way.
  RunFor(1.9f, 0.05f);
  const float halfway = animator->playerTransition->transform()->position().y;
  EXPECT_GT(halfway, 40);
  EXPECT_LT(halfway, 80);
  RunFor(1.05f, 0.05f);
  // An exact comparison at 5.05 s: the move must end on the marker's own position, not merely near
  // it.
  EXPECT_EQ(animator->playerTransition->transform()->position().y, 80);
  EXPECT_EQ(animator->focusTransform->position().y, 80);
  EXPECT_THAT(entered, ElementsAre());
  // The entry follows about a second after the arrival, which is why nothing was entered at 5.05
  // s.
  RunFor(1.1f, 0.05f);
  EXPECT_THAT(entered, ElementsAre(22));
  EXPECT_FALSE(animator->playerTransition->IsStateIn());
  Tick();
  EXPECT_TRUE(Finished());
}

// 90 units in 3 s means a speed of 30 a second. At that speed 40 units would take 1.33 s, which is
// raised to the shortest move of 2 s. A speed of zero also gives the shortest move instead of a
// division by zero.
TEST_F(StoryMapTest, AMoveTakesItsDistanceAtTheSpeedAndNoLessThanTheShortestMove) {
  EXPECT_EQ(animator->MoveTime({0, 0}, {0, 40}), 2);
  EXPECT_EQ(animator->MoveTime({0, 0}, {0, 90}), 3);
  animator->playerMoveSpeed = 0;
  EXPECT_EQ(animator->MoveTime({0, 0}, {0, 90}), 2);
}

TEST_F(StoryMapTest, ACutsceneToPlayPlacesThePlayerOnceAndAnEndingGoesHome) {
  // Both numbers are out of range on purpose: 9 is brought down to 2, the last mountain, and -4 up
  // to 0. They also replace the 0 and 3 passed to Begin.
  CsMountainsAnimator::cutsceneToPlay() = CutsceneInfo{true, Cutscene::Ending, 9, -4};
  Begin(0, 3);
  // Too far up and below the first marker: the top mountain's first marker.
  EXPECT_EQ(animator->mountainIndex, 2);
  EXPECT_EQ(animator->levelIndex, 0);
  EXPECT_EQ(animator->loadSceneCommand->sceneName, "Home");
  EXPECT_FALSE(CsMountainsAnimator::cutsceneToPlay());
}

TEST_F(StoryMapTest, AnOpeningKeepsTheCommandsSceneAndAnOverrideWins) {
  CsMountainsAnimator::cutsceneToPlay() = CutsceneInfo{true, Cutscene::Opening, 1, 1};
  animator->SetOverrideLoadSceneName("Credits");
  Begin(0, 0);
  EXPECT_EQ(animator->loadSceneCommand->sceneName, "Credits");
  EXPECT_EQ(animator->mountainIndex, 1);
  // The cut-scene's marker 1 is current and still hidden; marker 0 is passed, marker 3 is the top,
  // and marker 2 lies ahead.
  EXPECT_EQ(Shows(1), "Ax..x");
}

TEST_F(StoryMapTest, WithoutMountainsTheMapHasFinishedAtOnce) {
  // Clearing the list leaves the objects under the map, so they are switched off to keep them from
  // starting with it.
  for (const auto& mountain : animator->mountains) mountain->gameObject()->SetActive(false);
  animator->mountains.clear();
  Begin(0, 0);
  EXPECT_TRUE(Finished());
}

}  // namespace
}  // namespace wx
