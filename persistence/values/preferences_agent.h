#pragma once
// Lets a scene flush the platform preferences store to disk (bound to buttons and events). The
// preferences JSON objects are written back first, so the flush carries their latest state.
#include "engine/component.h"

namespace wx {

class PreferencesAgent : public engine::Behaviour {
 public:
  PreferencesAgent();

  void Save();
};

}  // namespace wx
