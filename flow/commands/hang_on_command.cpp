#include "flow/commands/hang_on_command.h"

namespace wx {

engine::Routine HangOnCommand::RoutineCommand() {
  co_await engine::WaitWhile([this] { return isHangOn; });
}

}  // namespace wx
