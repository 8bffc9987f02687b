#include <gtest/gtest.h>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/ui/event_system.h"
#include "duel/env_settings_controller.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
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

}  // namespace duel_scene_test
}  // namespace wx
