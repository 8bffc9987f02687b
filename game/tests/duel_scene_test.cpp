#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/ui/event_system.h"
#include "duel/env_settings_controller.h"
#include "duel/game_controller.h"
#include "duel/game_context.h"
#include "duel/round_controller.h"
#include "duel/saves/game_mode_save_data.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace duel_scene_test {

class DuelSceneTest : public engine::testing::EngineTest {};

TEST_F(DuelSceneTest, HoldsTwoCreaturesFacingEachOtherWithFullBoardsUnderTheGameController) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  // The boards are filled once the match plays, which it does by itself after a second.
  RunFor(1.5f);
  VsGameRoundController* rounds = GameController::RoundController();
  ASSERT_NE(rounds, nullptr);
  const auto& sequence = rounds->CreatureSequence();
  ASSERT_EQ(sequence.size(), 2u);
  for (int index = 0; index < 2; ++index) {
    Creature* creature = sequence[static_cast<std::size_t>(index)].get();
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->index, index);
    EXPECT_EQ(creature->id, index);
    EXPECT_EQ(creature->opponent.get(), sequence[static_cast<std::size_t>(1 - index)].get());
    ASSERT_NE(creature->ElementsBoard(), nullptr);
    EXPECT_EQ(creature->ElementsBoard()->Owner(), creature);
    EXPECT_EQ(creature->ElementsBoard()->buttons.size(), 14u);
    EXPECT_EQ(creature->Ui()->Actor().get(), creature);
    ASSERT_NE(creature->SpellCaster(), nullptr);
    EXPECT_EQ(creature->SpellCaster()->GetSpellByElement(ElementType::Fire, true), SpellSetting::GetById("fire_out_flame"));
  }
  EXPECT_NE(GameController::LocalMatchSaver(), nullptr);
  EXPECT_NE(GameController::UiRules(), nullptr);
  EXPECT_NE(GameController::Goals(), nullptr);
  ASSERT_NE(EnvSettingsController::Instance(), nullptr);
  EXPECT_NE(EnvSettingsController::Instance()->ActiveEnv(), nullptr) << "the set-up gave the match its environment";
}

TEST_F(DuelSceneTest, TheConfirmAndCancelActionsFollowTheEnginesSubmitAndCancelButtons) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  auto* confirm = world().resources().Load<VinputActionAsset>(kConfirmAction);
  auto* cancel = world().resources().Load<VinputActionAsset>(kCancelAction);
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(cancel, nullptr);
  world().input().PressKey(engine::KeyCode::Return);
  Tick();
  EXPECT_TRUE(Vinput::GetButton(confirm->vinputName));
  EXPECT_FALSE(Vinput::GetButton(cancel->vinputName));
  world().input().ReleaseKey(engine::KeyCode::Return);
  world().input().PressKey(engine::KeyCode::Escape);
  Tick();
  EXPECT_FALSE(Vinput::GetButton(confirm->vinputName));
  EXPECT_TRUE(Vinput::GetButton(cancel->vinputName));
}

}  // namespace duel_scene_test
}  // namespace wx

namespace wx {
namespace duel_scene_test {

// A person plays the local side with the keys: the first tile of the front row is selected when
// the round starts; confirm starts a chain there, right extends it to its neighbour and a second
// confirm swaps the two, which costs a turn.
TEST_F(DuelSceneTest, TheLocalSidePlaysASwapWithTheKeys) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(4.f);
  Creature* player = GameController::RoundController()->CreatureSequence()[0].get();
  ElementsBoard* board = player->ElementsBoard();
  ASSERT_TRUE(engine::EventSystem::current() && engine::EventSystem::current()->currentSelectedGameObject());
  auto press = [&](engine::KeyCode key) {
    world().input().PressKey(key);
    RunFor(0.1f);
    world().input().ReleaseKey(key);
    RunFor(0.1f);
  };
  const int turnsBefore = player->TurnBasedBehaviour()->TurnsLeft();
  press(engine::KeyCode::Return);
  EXPECT_EQ(board->activeButtons.size(), 1u);
  press(engine::KeyCode::RightArrow);
  EXPECT_EQ(board->activeButtons.size(), 2u);
  press(engine::KeyCode::Return);
  RunFor(1.f);
  EXPECT_EQ(player->TurnBasedBehaviour()->TurnsLeft(), turnsBefore - 1);
}

// A restart point of a match versus the computer opens the game's duel scene anew, where the
// match saver resumes the point's snapshot.
TEST_F(DuelSceneTest, ARestartPointOpensTheDuelAgainAndResumesItsMatch) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  GameModeSaveData point;
  point.gameMode = GameMode::AiVs;
  point.matchSaveData.emplace();
  point.matchSaveData->Save();
  ASSERT_EQ(point.matchSaveData->creatureSaveDatas.size(), 2u);
  point.matchSaveData->creatureSaveDatas[1].hpCurrent = 7;
  std::vector<std::string> loaded;
  world().scenes().sceneLoaded.Add([&loaded](engine::Scene scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });

  point.LoadGame();
  RunFor(0.25f);
  EXPECT_EQ(loaded, std::vector<std::string>{kDuelScene});
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  const auto& sequence = GameController::RoundController()->CreatureSequence();
  ASSERT_EQ(sequence.size(), 2u);
  EXPECT_EQ(sequence[1]->Stats()->HpCurrent(), 7);
}

}  // namespace duel_scene_test
}  // namespace wx
