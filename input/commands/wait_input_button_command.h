#pragma once
// Waits until a button goes down: a virtual button of the first player, or a named button of the
// engine's input. It lives with the input rather than with the other waits, since the input
// builds on the commands.
#include <string>
#include <utility>

#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class WaitInputButtonCommand : public RoutineCommandBehavior {
 public:
  // Read the button from the virtual input of player 0; otherwise from the engine's named buttons.
  bool useVinput = false;
  std::string buttonName = "Submit";

  const std::string& ButtonName() const { return buttonName; }
  void SetButtonName(std::string name) { buttonName = std::move(name); }

 protected:
  engine::Routine RoutineCommand() override;

 private:
  bool ButtonWentDown() const;
};

}  // namespace wx
