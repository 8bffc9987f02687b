#include <gtest/gtest.h>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"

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
  }
  EXPECT_NE(GameController::LocalMatchSaver(), nullptr);
  EXPECT_NE(GameController::UiRules(), nullptr);
  EXPECT_NE(GameController::Goals(), nullptr);
}

}  // namespace duel_scene_test
}  // namespace wx
