#pragma once
// For scene buttons: a new game in place of the saved one.
#include "engine/component.h"

namespace wx {

class LocalMatchSaverAgent : public engine::Behaviour {
 public:
  LocalMatchSaverAgent();

  // Deletes the save of the current match name.
  void DeleteMatchSaveDataOfCurrentGameMode();
};

}  // namespace wx
