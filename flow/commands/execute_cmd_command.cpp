#include "flow/commands/execute_cmd_command.h"

namespace wx {

engine::Routine ExecuteCmdCommand::RoutineCommand() {
  if (!command) co_return;
  if (!waitCommandComplete) {
    command->Execute();
    co_return;
  }
  // The run loop belongs to this command rather than to its body, so Stop leaves it running. It
  // refuses a command that is executing, disabled or inactive, and then ends at once.
  co_await StartRoutine(command->ExecuteRoutine());
}

}  // namespace wx
