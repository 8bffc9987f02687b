/*
 * Tests the state that tells which kind of match is played, and the access to the services of the
 * duel scene. The game mode has no value of its own: setting it writes a match name and an
 * opponent type, and reading it works it out from these two. The playing level builds on the mode,
 * since it exists in the story only. The second fixture creates no context asset, which lets it
 * show the lookup of the tagged controller and the answers given when something is absent. In such
 * cases the static functions return a null or a default value.
 */
#include "duel/game_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "duel/game_camera_type_controller.h"
#include "duel/game_controller.h"
#include "duel/game_goals.h"
#include "duel/round_controller.h"
#include "duel/saves/local_match_saver.h"
#include "duel/set_game_mode_command.h"
#include "duel/tests/runtime_game_context.h"
#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"
#include "progression/game_level.h"
#include "progression/rules_ui_controller.h"
#include "progression/story_game_level_storage.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The game context asset with its two saved values, kept in memory.
class GameContextTest : public engine::testing::EngineTest {
 protected:
  GameContext* context = duel_test::CreateRuntimeGameContext(world().resources());
  // The two values are held apart from the context, so that a test can take them away from it and
  // still look at what they contain. They are read from the context and must be declared after it.
  SavableStringAsset* matchName = context->localMatchName.get();
  SavableIntAsset* opponentType = context->opponentType.get();
};

TEST_F(GameContextTest, EachModeIsItsMatchNameAndOpponentTypeAndReadsBack) {
  struct Case {
    GameMode mode;
    const char* matchName;
    CreatureBehaviourType opponent;
  };
  // The online mode stores an empty match name. The last row returns from it to the story and
  // shows that both values are written again, and that nothing of the online mode remains.
  const Case cases[] = {
      {GameMode::Story, "story", CreatureBehaviourType::Ai},
      {GameMode::Encounter, "encounter", CreatureBehaviourType::Ai},
      {GameMode::AiVs, "vs_ai", CreatureBehaviourType::Ai},
      {GameMode::LocalVs, "local_match", CreatureBehaviourType::LocalPlayer},
      {GameMode::RemoteVs, "", CreatureBehaviourType::RemotePlayer},
      {GameMode::Story, "story", CreatureBehaviourType::Ai},  // and back from the online mode
  };
  for (const Case& c : cases) {
    GameContext::SetGameMode(c.mode);
    EXPECT_EQ(matchName->Value(), c.matchName);
    EXPECT_EQ(opponentType->Value(), static_cast<int>(c.opponent));
    EXPECT_EQ(GameContext::LocalMatchName(), c.matchName);
    EXPECT_EQ(GameContext::OpponentType(), c.opponent);
    EXPECT_EQ(GameContext::GameMode(), c.mode);
  }
  // The last row above left the story mode, so "story" is what must still be there.
  GameContext::SetGameMode(static_cast<GameMode>(3));  // not a mode: nothing changes
  EXPECT_EQ(matchName->Value(), "story");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(GameContextTest, TheModeIsReadFromTheOpponentTypeFirstAndThenTheMatchName) {
  struct Case {
    const char* matchName;
    CreatureBehaviourType opponent;
    GameMode expected;
  };
  // The name counts only against the computer: "story" with a remote or a local player reads as
  // that player's mode. Against the computer, the empty name, an unknown one and "Story" with a
  // capital letter all read as AiVs, so the names are compared exactly.
  const Case cases[] = {
      {"xyz", CreatureBehaviourType::Ai, GameMode::AiVs},
      {"", CreatureBehaviourType::Ai, GameMode::AiVs},
      {"encounter", CreatureBehaviourType::Ai, GameMode::Encounter},
      {"story", CreatureBehaviourType::RemotePlayer, GameMode::RemoteVs},
      {"story", CreatureBehaviourType::LocalPlayer, GameMode::LocalVs},
      {"Story", CreatureBehaviourType::Ai, GameMode::AiVs},
  };
  for (const Case& c : cases) {
    GameContext::SetLocalMatchName(c.matchName);
    GameContext::SetOpponentType(c.opponent);
    EXPECT_EQ(GameContext::GameMode(), c.expected) << c.matchName;
  }
}

TEST_F(GameContextTest, WithoutItsSavedValuesNothingIsStored) {
  GameContext::Instance()->localMatchName = nullptr;
  GameContext::Instance()->opponentType = nullptr;
  // Nothing can keep the mode, so the call has no effect. Reading then gives an empty name and the
  // type Ai, which together make AiVs and not the LocalVs just set.
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_EQ(GameContext::LocalMatchName(), "");
  EXPECT_EQ(GameContext::OpponentType(), CreatureBehaviourType::Ai);
  EXPECT_EQ(GameContext::GameMode(), GameMode::AiVs);
  // The fixture still holds the value that was taken from the context; it must not have been
  // written to.
  EXPECT_EQ(matchName->Value(), "");
}

// The story's current level is the playing level, in the story mode only.
TEST_F(GameContextTest, ThePlayingLevelIsTheStorysCurrentLevelInTheStoryMode) {
  auto* storage =
      world().resources().CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
  // The second level is created first, so getting lv01 below shows that the names decide and not
  // the order of creation.
  auto* second = world().resources().CreateAt<GameLevel>("Levels/lv02", "lv02");
  auto* first = world().resources().CreateAt<GameLevel>("Levels/lv01", "lv01");
  GameContext::SetGameMode(GameMode::Story);
  EXPECT_EQ(GameContext::PlayingGameLevel(), first);  // nothing saved: the first by name
  // The saved value is the level's name, under a key that begins with the name of the storage
  // asset. It is written after a level was already asked for and counts from the next call on.
  SavableString("story_levels_current_level", std::string(), SaveLocation::SaveData).SetValue("lv02");
  EXPECT_EQ(GameContext::PlayingGameLevel(), second);
  // "lv0" is the beginning of both names; only a whole name finds a level.
  EXPECT_EQ(storage->FindLevelByName("lv0"), nullptr);
  GameContext::SetGameMode(GameMode::Encounter);
  EXPECT_EQ(GameContext::PlayingGameLevel(), nullptr);
}

TEST_F(GameContextTest, TheSetGameModeCommandSetsTheModeAndEndsAtTheEndOfTheFrame) {
  auto* command = Make("menu button")->AddComponent<SetGameModeCommand>();
  command->gameMode = GameMode::LocalVs;
  int ended = 0;
  command->Ended.Add([&ended](RoutineCommandBehavior*) { ++ended; });
  command->Execute();
  // The mode is in place as soon as Execute returns, although the command itself goes on until the
  // frame ends. Whoever waits for Ended hears it once, after the tick.
  EXPECT_EQ(GameContext::GameMode(), GameMode::LocalVs);
  EXPECT_TRUE(command->IsExecuting());
  Tick();
  EXPECT_FALSE(command->IsExecuting());
  EXPECT_EQ(ended, 1);
}

// The duel scene's services, reached through its game controller.
class GameControllerTest : public engine::testing::EngineTest {};

TEST_F(GameControllerTest, TheServicesAreThoseOfTheTaggedObject) {
  // With no controller in the scene, the accessors answer null or false. The same calls succeed
  // further down, so a failed search must not be remembered.
  EXPECT_EQ(GameController::Instance(), nullptr);
  EXPECT_EQ(GameController::RoundController(), nullptr);
  EXPECT_EQ(GameController::Goals(), nullptr);
  EXPECT_EQ(GameController::LocalMatchSaver(), nullptr);
  EXPECT_EQ(GameController::UiRules(), nullptr);
  EXPECT_FALSE(GameController::UiKeepCreatureUisSelectedActive());

  engine::GameObject* object = Make("GameController");
  object->SetTag(GameController::kTag);
  auto* controller = object->AddComponent<GameController>();
  // The round controller and the goals are found as components of the tagged object itself, while
  // the saver and the interface parts live elsewhere and are reached through the controller's
  // fields.
  auto* rounds = object->AddComponent<VsGameRoundController>();
  auto* goals = object->AddComponent<GameGoals>();
  controller->localMatchSaver = Make("saver")->AddComponent<LocalMatchSaver>();
  controller->ui.rules = Make("rules")->AddComponent<RulesUiController>();
  auto* keeper = Make("creature uis")->AddComponent<KeepChildSelectablesSelected>();
  keeper->activeByInputModule = false;  // this scene has no event system
  controller->ui.keepCreatureUisSelected = keeper;
  Make("another game controller")->AddComponent<GameController>();  // untagged: not the scene's

  EXPECT_EQ(GameController::Instance(), controller);
  EXPECT_EQ(GameController::RoundController(), rounds);
  EXPECT_EQ(VsGameRoundController::Instance(), rounds);
  EXPECT_EQ(GameController::Goals(), goals);
  EXPECT_EQ(GameController::LocalMatchSaver(), controller->localMatchSaver.get());
  EXPECT_EQ(GameController::UiRules(), controller->ui.rules.get());
  EXPECT_TRUE(GameController::UiKeepCreatureUisSelectedActive());
  // The answer follows the enabled state of the component, so the reference alone does not make it
  // true.
  keeper->SetEnabled(false);
  EXPECT_FALSE(GameController::UiKeepCreatureUisSelectedActive());
}

TEST_F(GameControllerTest, AMissingGameContextIsReportedAndReadsAsTheComputerOpponentsMode) {
  // This fixture has no context asset, so the mode is lost here, and the next line reads AiVs. The
  // three calls on the context leave six warnings, which means that a single call can try the load
  // more than once.
  GameContext::SetGameMode(GameMode::LocalVs);
  EXPECT_EQ(GameContext::GameMode(), GameMode::AiVs);
  EXPECT_EQ(GameContext::PlayingGameLevel(), nullptr);
  // Every read tries the load again.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              AllOf(SizeIs(6), Each("Failed to load GameContext in Resources path: game_context")));
}

TEST_F(GameControllerTest, TheCameraTypeLivesInItsSavedValue) {
  auto* camera = Make("Main Camera")->AddComponent<GameCameraTypeController>();
  camera->SetCurrentType(GameCameraTypeController::CameraTypes::LookAtPlayer);  // no saver: nothing
  // Without a saver there is nowhere to keep the type, so the camera goes on reading as Vs.
  EXPECT_EQ(camera->CurrentType(), GameCameraTypeController::CameraTypes::Vs);
  auto* saver = world().resources().Create<SavableIntAsset>("camera_type");
  saver->saveLocation = SaveLocation::Runtime;
  camera->cameraTypeSaver = saver;
  camera->SetCurrentType(GameCameraTypeController::CameraTypes::LookAtPlayer);
  // The saver holds the type as a number, LookAtPlayer being 1. Changing the order of the enum
  // would change the meaning of values already stored.
  EXPECT_EQ(saver->Value(), 1);
  EXPECT_EQ(camera->CurrentType(), GameCameraTypeController::CameraTypes::LookAtPlayer);
}

}  // namespace
}  // namespace wx
