#pragma once
// Lets scenes change navigation modes: of the selectable on its object, of every active one on
// its object and below it, or of a given one. Each write sets the mode with no wrap-around and no
// explicit neighbours.
#include "engine/component.h"
#include "engine/ui/selectable.h"

namespace wx {

class SelectableNavigationAgent : public engine::Behaviour {
 public:
  using Mode = engine::Navigation::Mode;

  void SetNavigationModeTo(Mode mode);
  void SetNavigationModeToNone() { SetNavigationModeTo(Mode::None); }
  void SetNavigationModeToAutomatic() { SetNavigationModeTo(Mode::Automatic); }
  void SetChildrenNavigationModeTo(Mode mode);
  void SetChildrenNavigationModeToNone() { SetChildrenNavigationModeTo(Mode::None); }
  void SetChildrenNavigationModeToAutomatic() { SetChildrenNavigationModeTo(Mode::Automatic); }
  // Nothing for none.
  static void SetNavigationModeTo(engine::Selectable* selectable, Mode mode);
};

}  // namespace wx
