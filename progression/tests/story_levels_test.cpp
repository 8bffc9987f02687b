/*
 * Checks how a story moves through its levels and what that leaves in the save document. The level
 * storage sorts the registered levels and keeps the current one by name, and changing it also
 * drops the saved story match. Wins and losses are stored per level, and the story's progress is
 * worked out from the wins. Two further groups cover single operations, and the setup of a level
 * on a duel board, where the level hands its element rows, health and goal targets to the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/game_goal_boards_same.h"
#include "duel/game_goal_finish_rounds.h"
#include "duel/game_goal_kill_in_rounds.h"
#include "duel/game_goals.h"
#include "duel/saves/local_match_saver.h"
#include "duel/saves/match_save_data.h"
#include "duel/tests/setup_test.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "progression/game_level.h"
#include "progression/story_game_level_storage.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using Type = CreatureOperation::OperationType;

// The story of five levels, registered out of their play order, in a save file of their own.
class StoryLevelsTest : public engine::testing::EngineTest {
 protected:
  // The levels are registered in a jumbled order, so the order the tests see must come from the
  // storage's own sorting.
  StoryLevelsTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    storage = world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
    for (const char* name : {"level_03", "level_00", "level_04", "level_01", "level_02"})
      world().resources().CreateAt<GameLevel>(std::string("Levels/") + name, name);
  }
  std::shared_ptr<SaveData> Document() { return SaveFile::Instance()->Data(); }
  // The index is not checked here, so it has to be from 0 to 4.
  GameLevel* Level(int index) { return storage->Levels()[static_cast<std::size_t>(index)].get(); }
  std::string Current() { return storage->CurrentLevel()->name(); }
  // Puts a match into the document so that a test can see whether it gets deleted. A failed ASSERT
  // leaves just this helper, and the calling test goes on.
  void SaveStoryMatch() {
    MatchSaveData snapshot;
    LocalMatchSaver::SetMatchSaveData("story", &snapshot);
    ASSERT_TRUE(Document()->HasJsonObject("match_story"));
  }

  StoryGameLevelStorage* storage = nullptr;
};

TEST_F(StoryLevelsTest, AFreshSaveStartsAtTheFirstLevelAndStoresNothing) {
  EXPECT_EQ(StoryGameLevelStorage::Instance(), storage);
  std::vector<std::string> names;
  for (const auto& level : storage->Levels()) names.push_back(level->name());
  EXPECT_THAT(names, ElementsAre("level_00", "level_01", "level_02", "level_03", "level_04"));
  EXPECT_EQ(Current(), "level_00");
  EXPECT_EQ(storage->CurrentLevelIndex(), 0);
  EXPECT_EQ(storage->FinishGameProgress(), 0);
  EXPECT_EQ(storage->LastLevel(), Level(4));
  // Reading the current level falls back to the first one without writing its name or raising a
  // warning.
  EXPECT_FALSE(Document()->HasString("story_levels_current_level"));
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0);
}

using StoryLevelsOrderTest = engine::testing::EngineTest;

// Uses the plain fixture, so these seven levels are the whole story. In bytes "Level_a" would come
// first, for its capital, and the hyphen would come before the underscore. The expected order
// ignores that capital, puts the underscore before the hyphen and the hyphen before letters, and
// ends the underscore names with é, after z.
TEST_F(StoryLevelsOrderTest, LevelsSortByACollationOfTheirNamesNotByTheirBytes) {
  auto* storage =
      world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
  // Registered in byte order.
  for (const char* name : {"Level_a", "level-2", "levelB", "level_02", "level_b", "level_z", "level_é"})
    world().resources().CreateAt<GameLevel>(std::string("Levels/") + name, name);
  std::vector<std::string> names;
  for (const auto& level : storage->Levels()) names.push_back(level->name());
  EXPECT_THAT(names, ElementsAre("level_02", "Level_a", "level_b", "level_z", "level_é", "level-2", "levelB"));
}

TEST_F(StoryLevelsTest, ChangingTheLevelDeletesTheStoryMatchAndStoresTheNewName) {
  SaveStoryMatch();
  storage->SetCurrentLevelByIndex(3);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log,
                 "Current level changed from level_00 to level_03. Delete local match save data named [story]."));
  EXPECT_FALSE(Document()->HasJsonObject("match_story"));
  EXPECT_EQ(Document()->GetString("story_levels_current_level"), "level_03");
  EXPECT_EQ(storage->CurrentLevelIndex(), 3);

  // The level that is current again: the match stays.
  SaveStoryMatch();
  // Setting the level that is already current is not a change, so the saved match must survive it.
  storage->SetCurrentLevel(Level(3));
  EXPECT_TRUE(Document()->HasJsonObject("match_story"));

  // Valid indexes run from 0 to 4. A bad index or name warns and leaves the current level alone.
  // The exact list of three warnings also shows that the earlier steps raised none.
  for (int index : {5, -1}) storage->SetCurrentLevelByIndex(index);
  storage->SetCurrentLevelByName("level_9");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Level index 5 out of bounds. Levels count = 5",
                          "Level index -1 out of bounds. Levels count = 5", "Cannot find level with name: level_9"));
  EXPECT_EQ(Current(), "level_03");

  // Cleared: the match of the level left goes, and the first level is current.
  storage->ClearCurrentLevel();
  // The match saved before the failed changes was still there, so it is the clearing that removes
  // it.
  EXPECT_FALSE(Document()->HasJsonObject("match_story"));
  EXPECT_FALSE(Document()->HasString("story_levels_current_level"));
  EXPECT_EQ(Current(), "level_00");
}

TEST_F(StoryLevelsTest, ASavedLevelThatNoLongerExistsFallsBackToTheFirstWithAWarningAndKeepsTheWins) {
  Document()->SetString("story_levels_current_level", "level_07");
  Level(2)->Win();
  // Read twice on purpose: both reads fall back to the first level, but the log holds a single
  // warning.
  EXPECT_EQ(Current(), "level_00");
  EXPECT_EQ(Current(), "level_00");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Saved current level level_07 no longer exists. Current level is level_00."));
  EXPECT_EQ(Level(2)->WinTimes(), 1);
  // The furthest level won is the third of five, which gives 3 / 5 = 0.6, although it is the only
  // win.
  EXPECT_EQ(storage->FinishGameProgress(), 0.6f);
  SaveStoryMatch();
  // Leaving a level that no longer exists still counts as a change, so the match is deleted as
  // well.
  storage->SetCurrentLevelByIndex(3);
  EXPECT_FALSE(Document()->HasJsonObject("match_story"));
  EXPECT_EQ(Current(), "level_03");
}

TEST_F(StoryLevelsTest, WinsAreSavedPerLevelAndGiveTheProgress) {
  GameLevel* fourth = Level(3);
  fourth->Win();
  EXPECT_EQ(Document()->GetInt("level_03_i_win_times"), 1);
  EXPECT_EQ(fourth->WinTimes(), 1);
  // One win on the fourth of five levels gives 4 / 5: progress follows the furthest win, not the
  // number of wins.
  EXPECT_EQ(storage->FinishGameProgress(), 0.8f);
  fourth->Lose();
  // Plays are wins and losses together, here 1 + 1.
  EXPECT_EQ(fourth->PlayTimes(), 2);
  fourth->DeleteWinTimes();
  // Deleting removes the key rather than storing 0, and the loss count is left as it was.
  EXPECT_FALSE(Document()->HasInt("level_03_i_win_times"));
  EXPECT_EQ(fourth->WinTimes(), 0);
  EXPECT_EQ(fourth->LoseTimes(), 1);
  storage->WinAllLevels();
  EXPECT_EQ(storage->FinishGameProgress(), 1);
}

TEST_F(StoryLevelsTest, ValidationMakesTheWinsAgreeWithTheCurrentLevel) {
  Level(3)->Win();
  Level(4)->Lose();
  storage->SetCurrentLevelByIndex(2);
  storage->ValidateAllLevelsWinLoseByCurrentLevel();
  // Levels before the current one, index 2, must have a win, and the current one and those after
  // it must have none. So levels 0 and 1 gain a win and level 3 loses its own, while the loss of
  // level 4 stays.
  const int wins[] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Level(i)->WinTimes(), wins[i]) << i;
    EXPECT_EQ(Document()->HasInt(Level(i)->name() + "_i_win_times"), wins[i] > 0) << i;
  }
  EXPECT_EQ(Level(4)->LoseTimes(), 1);
  // A level already won keeps its count.
  Level(0)->Win();
  // Level 0 had one win from the first validation and one from Win. A second validation must keep
  // the two rather than set the count back to 1.
  storage->ValidateAllLevelsWinLoseByCurrentLevel();
  EXPECT_EQ(Level(0)->WinTimes(), 2);
}

TEST_F(StoryLevelsTest, TheNextAndThePreviousLevelWrapAroundTheEnds) {
  storage->GotoPrevLevel();
  EXPECT_EQ(Current(), "level_04");
  storage->GotoNextLevel();
  EXPECT_EQ(Current(), "level_00");
  // Offsets wrap over the five levels in both directions: 0 + 12 leaves 2, and 2 - 8 = -6 leaves
  // 4.
  storage->GotoLevelByOffsetToCurrentLevel(12);
  EXPECT_EQ(Current(), "level_02");
  storage->GotoLevelByOffsetToCurrentLevel(-8);
  EXPECT_EQ(Current(), "level_04");

  // The way back follows the start level set on the current level, here from level_04 to level_01.
  Level(4)->startLevel = Level(1);
  storage->BackToStartLevel();
  EXPECT_EQ(Current(), "level_01");
  storage->BackToStartLevel();  // no start level: stays
  EXPECT_EQ(Current(), "level_01");
}

TEST_F(StoryLevelsTest, TheEndingTimeIsTheLevelsOnlyWhenItOverridesTheDefault) {
  GameLevel* level = Level(0);
  level->endingTime = 2.5f;
  EXPECT_EQ(level->EndingTime(), 2.5f);
  // With the override off, the stored 2.5 is ignored and the default of 6 applies. Migrate turns
  // the override on again.
  level->overrideEndingTime = false;
  EXPECT_EQ(level->EndingTime(), 6);
  level->Migrate();
  EXPECT_TRUE(level->overrideEndingTime);
}

// Elements 3 and 4 lie in one row, while 3 and 10 lie in different rows of seven. A trigger that
// asks for crossing rows needs two elements in different rows, in either order, so a single index
// never counts. A null operation doesn't count either.
TEST(OperationTriggerTest, AnOperationCountsWhenItIsOfTheTriggersKindAndAcrossTheRowsWhenAsked) {
  GameLevel::OperationTrigger crossRowSwap{Type::Swap, true};
  GameLevel::OperationTrigger anySwap{Type::Swap, false};
  GameLevel::OperationTrigger crossRowGenerate{Type::Generate, true};
  struct Case {
    const GameLevel::OperationTrigger* trigger;
    Type type;
    std::vector<int> indexes;
    bool counts;
  };
  const Case cases[] = {
      {&crossRowSwap, Type::Swap, {3, 4}, false},      {&crossRowSwap, Type::Swap, {4, 3}, false},
      {&crossRowSwap, Type::Swap, {3, 10}, true},      {&crossRowSwap, Type::Swap, {3}, false},
      {&crossRowSwap, Type::Generate, {3, 10}, false}, {&anySwap, Type::Swap, {3, 4}, true},
      {&anySwap, Type::Swap, {3, 10}, true},           {&crossRowGenerate, Type::Generate, {10, 3}, true},
  };
  for (const Case& c : cases) {
    CreatureOperation operation;
    operation.operationType = c.type;
    operation.elementIndexes = c.indexes;
    EXPECT_EQ(c.trigger->CheckOperation(&operation), c.counts) << static_cast<int>(c.type) << " " << c.indexes.size();
  }
  EXPECT_FALSE(anySwap.CheckOperation(nullptr));
}

// A level set up in a duel scene with its goals.
class LevelSetupTest : public duel_test::SetupTest {
 protected:
  // This story has a single level, level_03, which is therefore also its first. The goals sit on
  // the object of the rounds, and the finish goal gets the two behaviours that will hold its
  // switch and its kill target.
  LevelSetupTest() {
    storage = world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
    level = world().resources().CreateAt<GameLevel>("Levels/level_03", "level_03");
    engine::GameObject* controller = rounds->gameObject();
    goals = controller->AddComponent<GameGoals>();
    goals->finishRounds = Make("finish rounds", controller)->AddComponent<GameGoalFinishRounds>();
    goals->finishRounds->goalEnabled = Make("enabled")->AddComponent<BoolBehaviour>();
    goals->finishRounds->targetKills = Make("kills")->AddComponent<IntBehaviour>();
    goals->killInRounds = Make("kill in rounds", controller)->AddComponent<GameGoalKillInRounds>();
  }
  StoryGameLevelStorage* storage = nullptr;
  GameLevel* level = nullptr;
  GameGoals* goals = nullptr;
};

TEST_F(LevelSetupTest, TheLevelsElementsReplaceTheRandomBoardAndItsGoalsTakeTheTargets) {
  level->pcConfigBasic.hpTotal = 12;
  level->npcConfigBasic.hpTotal = 5;
  // Three elements fill just the start of the player's bottom row, while the enemy's top row is
  // given in full.
  level->pcConfigGame.bottomRowSetup.predefinedElements = {ElementType::Metal, ElementType::Metal, ElementType::Metal};
  level->npcConfigGame.topRowSetup.predefinedElements = std::vector<ElementType>(7, ElementType::Earth);
  level->goalFinishRounds = true;
  level->targetRoundNumber = 4;
  level->targetKills = 2;
  level->goalKillInRoundsSettings->enabled = true;
  level->goalKillInRoundsSettings->roundsLimit = 6;

  level->Setup();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Setup level_03"));
  EXPECT_EQ(player->Stats()->hpTotal, 12);
  EXPECT_EQ(enemy->Stats()->hpTotal, 5);
  // A tile takes three characters, so the first nine show the three metals. The enemy's top row
  // starts after a bottom row of seven tiles, at character 21.
  EXPECT_EQ(Tiles(player).substr(0, 9), "Me Me Me ");
  EXPECT_EQ(Tiles(enemy).substr(21), "Ea Ea Ea Ea Ea Ea Ea ");
  EXPECT_TRUE(goals->finishRounds->GoalEnabled());
  EXPECT_EQ(goals->finishRounds->targetRoundNumber, 4);
  // The kill target becomes the upper bound of the counter.
  EXPECT_EQ(goals->finishRounds->targetKills->MaxValue(), 2);
  // The goal holds the level's own settings object, so a later change to either is seen by both.
  EXPECT_EQ(goals->killInRounds->settings, level->goalKillInRoundsSettings);
}

TEST_F(LevelSetupTest, SettingTheCurrentLevelUpStartsTheStoryAtItsFirstLevel) {
  // No level name is stored yet, so the setup falls back to the first level of the story.
  storage->SetupCurrentLevel();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Setup level_03"));
  EXPECT_EQ(storage->CurrentLevel(), level);
}

}  // namespace
}  // namespace wx
