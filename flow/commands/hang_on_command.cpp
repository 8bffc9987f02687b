/*
 * Polls the flag once a frame; a Started handler that already cleared it spares the wait.
 */
#include "flow/commands/hang_on_command.h"

namespace wx {

engine::Routine HangOnCommand::RoutineCommand() {
  while (isHangOn) co_await engine::NextFrame();
}

}  // namespace wx
