#pragma once
// A menu's command that sets the game mode before a duel scene is loaded; it ends at the end of
// the frame.
#include "duel/game_context.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class SetGameModeCommand : public RoutineCommandBehavior {
 public:
  GameMode gameMode = GameMode::Story;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
