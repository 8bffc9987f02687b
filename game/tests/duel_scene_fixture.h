#pragma once
// A test of the duel scene as the game loads it, with the game's content: the scene loaded and
// settled, its two creatures (the player and the computer) made hard to kill, so that a test can
// cast spell after spell at them.
#include <gtest/gtest.h>

#include <functional>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/duel_scene.h"
#include "game/game_content.h"

namespace wx {

class DuelSceneFixture : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterGameContent(world());
    ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
    RunFor(1.5f);
    const auto& sequence = GameController::RoundController()->CreatureSequence();
    player = sequence[0].get();
    computer = sequence[1].get();
    for (Creature* creature : {player, computer}) {
      creature->Stats()->hpTotal = 1000;
      creature->Stats()->SetHpCurrent(1000);
    }
  }

  // Frames while the condition holds, 1200 at most.
  void RunWhile(const std::function<bool()>& going) {
    for (int frame = 0; frame < 1200 && going(); ++frame) Tick();
  }

  Creature* player = nullptr;
  Creature* computer = nullptr;
};

}  // namespace wx
