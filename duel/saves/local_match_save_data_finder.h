#pragma once
// Tells a scene whether the current match has a save (a menu offers to continue it), and hands
// the snapshot on.
#include "duel/saves/match_save_data.h"
#include "engine/component.h"
#include "framework/typed_events.h"

namespace wx {

class LocalMatchSaveDataFinder : public engine::Behaviour {
 public:
  // Find on every enable.
  bool findOnAwake = false;
  BoolEvent hasSaveData;
  MatchSaveDataEvent matchSaveData;

  LocalMatchSaveDataFinder();

  // hasSaveData with whether the current match name has a save, then matchSaveData with it (or
  // none).
  void Find();

  void OnEnable() override;
};

}  // namespace wx
