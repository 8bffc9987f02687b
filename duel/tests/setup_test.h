#pragma once
// What the match set-up tests share: the match tests' two creatures, each with an element source,
// in a scene with a round controller that does not play by itself, and the game context asset
// with its two saved values in memory.
#include <string>

#include "duel/game_context.h"
#include "duel/round_controller.h"
#include "duel/tests/match_test.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"
#include "rules/board/elements_source.h"

namespace wx::duel_test {

class SetupTest : public MatchTest {
 protected:
  SetupTest() {
    auto* context = world().resources().CreateAt<GameContext>(GameContext::kResourcePath, "game_context");
    context->localMatchName = world().resources().Create<SavableStringAsset>("local_match_name");
    context->opponentType = world().resources().Create<SavableIntAsset>("opponent_type");
    context->localMatchName->saveLocation = SaveLocation::Runtime;
    context->opponentType->saveLocation = SaveLocation::Runtime;
    for (Creature* creature : {player, enemy}) creature->gameObject()->AddComponent<wx::ElementsSource>();
    rounds->SetAutoPlayOnStart(false);
    Tick();
  }

  // Every tile's element, in the board's order.
  static std::string Tiles(Creature* creature) {
    std::string tiles;
    for (const auto& tile : creature->ElementsBoard()->buttons)
      tiles += tile ? std::string(engine::EnumName(tile->ElementType())).substr(0, 2) + " " : "-- ";
    return tiles;
  }

  VsGameRoundController* rounds = MakeRoundController();
};

}  // namespace wx::duel_test
