/*
 * Settles the environment, lets the subclass configure the creatures through OnSetup, and fills
 * the boards last, since tiles drawn earlier would miss the weights set by those steps.
 */
#include "duel/game_configure.h"

#include "duel/creature.h"
#include "duel/env_settings_controller.h"
#include "duel/round_controller.h"
#include "engine/log.h"
#include "rules/board/elements_board.h"

namespace wx {

void BasicGameConfigure::Setup() {
  engine::Log::InfoFormat(this, "Setup configure {0}", ToString());
  if (EnvSettingsController* controller = EnvSettingsController::Instance()) {
    wx::EnvType envType = EnvType();
    // Random has to become a concrete type here. The controller looks up whatever it is given, and
    // a type without an environment ends in the storage's first one.
    if (envType == wx::EnvType::Random) {
      if (envRandomizer) {
        envType = envRandomizer->GetRandomEnvType();
      } else {
        envType = wx::EnvType::Default;
        engine::Log::WarningFormat(this, "{0} is null. {1} will return {2}", "envRandomizer", "GetRandomEnvType",
                                   envType);
      }
    }
    controller->SetActiveEnvType(envType);
  }
  OnSetup();
  GameConfigureUtilities::RandomizeElementsBoardForAllCreatures();
}

void GameConfigureUtilities::RandomizeElementsBoardForAllCreatures() {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) {
    engine::Log::Warning(
        "RandomizeElementsBoardForAllCreatures failed. Cannot find instance of VsGameRoundController.");
    return;
  }
  // A missing creature, or one without a board, is passed over and the others still get their
  // tiles.
  for (const engine::Ref<Creature>& creature : rounds->CreatureSequence())
    if (ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr) board->RandomizeElementForAllButtons();
}

}  // namespace wx
