#pragma once
// Plays the screen cover in, out, or in and then out, like any transition command. The class keeps
// the name (with its slip of the pen) that scenes bind it by.
#include "flow/commands/transition_command_base.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {

class GlobalScreenTraisitionCommand : public TransitionCommandBase {
 public:
  // The cover, made on first use.
  TransitionManager* Transition() const override { return GlobalScreenTransition::Instance(); }
};

}  // namespace wx
