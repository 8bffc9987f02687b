#pragma once
// The game context asset with its two saved values kept in memory, for tests that choose a mode.
#include "duel/game_context.h"
#include "engine/resources.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx::duel_test {

inline GameContext* CreateRuntimeGameContext(engine::Resources& resources) {
  auto* context = resources.CreateAt<GameContext>(GameContext::kResourcePath, "game_context");
  context->localMatchName = resources.Create<SavableStringAsset>("local_match_name");
  context->opponentType = resources.Create<SavableIntAsset>("opponent_type");
  context->localMatchName->saveLocation = SaveLocation::Runtime;
  context->opponentType->saveLocation = SaveLocation::Runtime;
  return context;
}

}  // namespace wx::duel_test
