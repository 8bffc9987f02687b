#pragma once
// Keeps one of its child selectables selected while it is active.
#include "engine/component.h"

namespace wx {

class KeepChildSelectablesSelected : public engine::Behaviour {
 public:
  // Whether it keeps the selection now: it is active and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace wx
