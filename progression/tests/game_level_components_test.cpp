/*
 * Tests the scene components that look up story levels, follow the hint's triggers and show level
 * data. They share the story storage, whose current level decides what a component shows when it
 * has no actor of its own. Tests prepare the levels and the current place first, and where a
 * component works on being enabled, they wire it on an inactive object and then activate it.
 * Finished operations are raised straight on the player's detector, so no match has to be played
 * out.
 */
#include "progression/game_level_components.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/tests/match_test.h"
#include "duel/tests/runtime_game_context.h"
#include "persistence/document/save_file.h"
#include "progression/story_game_level_storage.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using Type = CreatureOperation::OperationType;

// Five story levels in the story mode, with the match tests' two creatures.
class GameLevelComponentsTest : public duel_test::MatchTest {
 protected:
  GameLevelComponentsTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    duel_test::CreateRuntimeGameContext(world().resources());
    GameContext::SetGameMode(GameMode::Story);
    storage = world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
    // The names sort in the order they are made, so levels[i] is also the level at place i of the
    // play order.
    for (int i = 0; i < 5; ++i) {
      const std::string name = "level_0" + std::to_string(i);
      levels.push_back(world().resources().CreateAt<GameLevel>("Levels/" + name, name));
    }
  }
  // The names the finder found, none as "-".
  std::string Find(GameLevelFinder::FindMethod method, int index, int offset, int current) {
    storage->SetCurrentLevelByIndex(current);
    auto* finder = Make("finder")->AddComponent<GameLevelFinder>();
    finder->findMethod = method;
    finder->index = index;
    finder->indexOffset = offset;
    // Stays "-" when the event is not raised, which is how a search without a result shows.
    std::string raised = "-";
    finder->onGameLevelFound.AddListener([&raised](engine::Ref<GameLevel> level) { raised = level->name(); }, finder);
    GameLevel* found = finder->FindGameLevel();
    // The returned level and the raised one must agree, and a search that finds nothing must not
    // raise the event, as the listener reads the level's name.
    EXPECT_EQ(found ? found->name() : "-", raised);
    return raised;
  }
  // The spell details are attached just when a spell is given, so swaps and skipped rounds carry
  // none.
  void Finish(Type type, std::vector<int> indexes, SpellSetting* spell = nullptr) {
    auto operation = std::make_shared<CreatureOperation>();
    operation->operationType = type;
    operation->elementIndexes = std::move(indexes);
    if (spell) operation->spellCastInfo = std::make_shared<SpellCastInfo>(player, enemy, spell, 0);
    Detector(player)->OperationFinished(Detector(player), operation);
  }

  StoryGameLevelStorage* storage = nullptr;
  std::vector<GameLevel*> levels;
};

TEST_F(GameLevelComponentsTest, TheFinderFindsByPlaceByOffsetAroundTheEndsAndByName) {
  using M = GameLevelFinder::FindMethod;
  // Offsets wrap around five levels: 4 + 1 gives 0, 0 - 1 gives 4, and 4 + 7 = 11 gives 1.
  EXPECT_EQ(Find(M::IndexOffset, 0, 1, 4), "level_00");
  EXPECT_EQ(Find(M::IndexOffset, 0, -1, 0), "level_04");
  EXPECT_EQ(Find(M::IndexOffset, 0, 7, 4), "level_01");
  EXPECT_EQ(Find(M::Index, 2, 0, 0), "level_02");
  // A plain index does not wrap, so place 5 of five levels finds nothing.
  EXPECT_EQ(Find(M::Index, 5, 0, 0), "-");
  auto* byName = Make("by name")->AddComponent<GameLevelFinder>();
  byName->findMethod = M::Name;
  byName->levelName = "level_03";
  EXPECT_EQ(byName->FindGameLevel(), levels[3]);
}

TEST_F(GameLevelComponentsTest, TheHintFinishesOnceEveryTriggerHasFiredInAnyOrder) {
  // The two triggers are met in both orders, since the detector must remember which have fired
  // whatever comes first.
  for (bool castFirst : {false, true}) {
    SCOPED_TRACE(castFirst);
    levels[0]->hintFinishOperationTriggers = {{Type::SpellCast, false, flame->SpellType()},
                                              {Type::Swap, true, SpellType{}}};
    engine::GameObject* object = Make("hint");
    object->SetActive(false);
    auto* detector = object->AddComponent<GameLevelHintFinishDetector>();
    detector->hintHasFinished = Make("finished")->AddComponent<BoolBehaviour>();
    // Set to true beforehand, so the false read after activation proves that the detector resets
    // it.
    detector->hintHasFinished->SetValue(true);
    object->SetActive(true);
    EXPECT_FALSE(detector->hintHasFinished->Value());

    Finish(Type::Swap, {3, 4});  // neighbours in a row: never
    // The operation type fits the first trigger but the spell's type does not, so this cast must
    // not count.
    Finish(Type::SpellCast, {0, 1, 2}, haste);
    EXPECT_FALSE(detector->hintHasFinished->Value());
    if (castFirst) Finish(Type::SpellCast, {0, 1, 2}, flame);
    Finish(Type::Swap, {3, 10});
    // With the cast made first, this swap completes the set; otherwise the cast trigger is still
    // open and the flag stays false.
    EXPECT_EQ(detector->hintHasFinished->Value(), castFirst);
    if (!castFirst) Finish(Type::SpellCast, {0, 1, 2}, flame);
    EXPECT_TRUE(detector->hintHasFinished->Value());
    // Once done, the detector switches itself off and stops following operations.
    EXPECT_FALSE(detector->enabled());
    object->SetActive(false);
  }
}

// An empty trigger list must not count as having been met in full: the flag stays false and the
// detector stays enabled.
TEST_F(GameLevelComponentsTest, ALevelWithoutTriggersNeverFinishesTheHint) {
  auto* detector = Make("hint")->AddComponent<GameLevelHintFinishDetector>();
  detector->hintHasFinished = Make("finished")->AddComponent<BoolBehaviour>();
  Finish(Type::Swap, {3, 10});
  Finish(Type::SkipRound, {});
  EXPECT_FALSE(detector->hintHasFinished->Value());
  EXPECT_TRUE(detector->enabled());
}

TEST_F(GameLevelComponentsTest, TheInfoSyncRaisesThePlayingLevelsDataAndDefaultsOutsideTheStory) {
  levels[4]->hint = LocalizedText("Cast three fires");
  levels[4]->endingTime = 3;
  levels[4]->stampReward = world().resources().Create<StampAsset>("fire_seal");
  storage->SetCurrentLevelByIndex(4);
  std::vector<std::string> raised;
  // The listeners write into one shared list, so the checks cover the order of the events as well
  // as their values.
  auto listen = [&raised](GameLevelInfoSync* sync) {
    sync->assetName.AddListener([&raised](std::string name) { raised.push_back("name " + name); }, sync);
    sync->hint.AddListener([&raised](const LocalizedText* hint) { raised.push_back("hint " + ToString(hint)); }, sync);
    sync->isEndingLevel.AddListener([&raised](bool ending) { raised.push_back(ending ? "ending" : "not ending"); },
                                    sync);
    sync->isLastLevel.AddListener([&raised](bool last) { raised.push_back(last ? "last" : "not last"); }, sync);
    sync->gameEndingTime.AddListener([&raised](float time) { raised.push_back("time " + std::to_string(time)); }, sync);
    sync->hasStampReward.AddListener([&raised](bool has) { raised.push_back(has ? "reward" : "no reward"); }, sync);
    sync->stampReward.AddListener(
        [&raised](const engine::Ref<StampAsset>& stamp) { raised.push_back("stamp " + (stamp ? stamp->name() : "-")); },
        sync);
  };
  engine::GameObject* object = Make("info");
  // The data is raised on activation, so the listeners have to be added before that.
  object->SetActive(false);
  auto* sync = object->AddComponent<GameLevelInfoSync>();
  listen(sync);
  object->SetActive(true);
  // Level 4 is last by its place in the play order, while the ending flag is a setting of its own
  // that was left off here.
  EXPECT_THAT(raised, ElementsAre("name level_04", "hint Cast three fires", "not ending", "last", "time 3.000000",
                                  "reward", "stamp fire_seal"));

  raised.clear();
  // The storage still has level 4 as current, so the defaults expected below, such as the ending
  // time of 6, come from the mode alone.
  GameContext::SetGameMode(GameMode::AiVs);
  // Switching the object off and on makes the component raise its data again.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_THAT(raised, ElementsAre("name ", "hint ", "not ending", "not last", "time 6.000000", "no reward", "stamp -"));
}

TEST_F(GameLevelComponentsTest, TheNumbersShowALevelsSettingsAndTheStorysPosition) {
  levels[2]->goalBoardsSame = true;
  levels[2]->hintLocation = GameLevel::HintLocation::Opponent;
  levels[2]->pcConfigGame.bottomRowSetup.isHidden = true;
  storage->SetCurrentLevelByIndex(2);
  // Just this level is won; levels 0 and 1 are not, which matters for the progress checked below.
  levels[2]->Win();
  struct Case {
    GameLevelNumberSync::NumberType type;
    float value;
  };
  for (const Case c : {Case{GameLevelNumberSync::NumberType::GoalBoardsSameEnabled, 1},
                       Case{GameLevelNumberSync::NumberType::HintLocation, 1},
                       Case{GameLevelNumberSync::NumberType::PcBottomRowIsHidden, 1},
                       Case{GameLevelNumberSync::NumberType::TutorialInputHintsVisible, 0}}) {
    auto* number = Make("level number")->AddComponent<GameLevelNumberSync>();
    number->numberType = c.type;
    EXPECT_EQ(number->ValueAsFloat(), c.value) << static_cast<int>(c.type);
    // An actor takes the place of the current level. Level 0 has none of these settings, so each
    // number drops to 0.
    number->SetActor(levels[0]);
    EXPECT_EQ(number->ValueAsFloat(), 0) << static_cast<int>(c.type);
  }
  struct StoryCase {
    GameLevelStorageNumberSync::NumberType type;
    float value, min, max;
  };
  // The place counts from 0 and the number from 1, and their bounds shift with them. Progress
  // counts the levels up to the last one won, here places 0 to 2, so it is 3 / 5 = 0.6 although
  // one level was won.
  for (const StoryCase c : {StoryCase{GameLevelStorageNumberSync::NumberType::CurrentLevelIndex, 2, 0, 4},
                            StoryCase{GameLevelStorageNumberSync::NumberType::CurrentLevelNumber, 3, 1, 5},
                            StoryCase{GameLevelStorageNumberSync::NumberType::FinishGameProgress, 0.6f, 0, 1}}) {
    auto* number = Make("story number")->AddComponent<GameLevelStorageNumberSync>();
    number->numberType = c.type;
    EXPECT_EQ(number->ValueAsFloat(), c.value);
    EXPECT_EQ(number->MinValueAsFloat(), c.min);
    EXPECT_EQ(number->MaxValueAsFloat(), c.max);
  }
}

}  // namespace
}  // namespace wx
