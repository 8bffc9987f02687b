#include "flow/commands/command_behavior.h"

namespace wx {

void CommandBehavior::Start() {
  hasStarted = true;
  if (executeOnStart) Execute();
}

void CommandBehavior::OnEnable() {
  // The first enable of a new component comes before its start, which executes it.
  if (executeOnStart && hasStarted) Execute();
}

}  // namespace wx
