/*
 * Stores the game mode first, then waits for the frame to end.
 */
#include "duel/set_game_mode_command.h"

namespace wx {

engine::Routine SetGameModeCommand::RoutineCommand() {
  GameContext::SetGameMode(gameMode);
  co_await engine::WaitForEndOfFrame();
}

}  // namespace wx
