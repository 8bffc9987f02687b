#pragma once
// What scenes bind to buttons and events to drive the screen cover directly.
#include "engine/component.h"

namespace wx {

class GlobalScreenTransitionFunctions : public engine::Behaviour {
 public:
  GlobalScreenTransitionFunctions();

  // The colour fade's colour, opaque.
  void TintBlack();
  void TintWhite();
  void TransitionIn() { TransitionIn(false); }
  void TransitionIn(bool instant);
  void TransitionOut() { TransitionOut(false); }
  void TransitionOut(bool instant);
};

}  // namespace wx
