/*
 * Suspends a routine frame by frame until the button goes down; the test comes before the first
 * wait, so a press in the starting frame ends it at once.
 */
#include "input/commands/wait_input_button_command.h"

#include "engine/world.h"
#include "input/vinput/vinput.h"

namespace wx {

bool WaitInputButtonCommand::ButtonWentDown() const {
  if (useVinput) return Vinput::GetButtonDown(0, buttonName);
  return world().input().GetButtonDown(buttonName);
}

engine::Routine WaitInputButtonCommand::RoutineCommand() {
  while (!ButtonWentDown()) co_await engine::NextFrame();
}

}  // namespace wx
