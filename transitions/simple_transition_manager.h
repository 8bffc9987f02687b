#pragma once
// Shows and hides by switching its object on and off alone (still honouring the delays).
#include "transitions/transition_manager.h"

namespace wx {

class SimpleTransitionManager : public TransitionManager {
 protected:
  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
  void DoTransitionOut(bool instant, StateTypes prevStateType) override;
};

}  // namespace wx
