#pragma once
// Holds while the game context's mode is one of the listed modes; with detectGameModeChange it
// announces a change of the mode while enabled.
#include <string>

#include "duel/game_context.h"
#include "flow/conditions/switch_condition_value_in_list.h"

namespace wx {

class SwitchConditionGameMode : public SwitchConditionValueInList<GameMode> {
 public:
  // Watch for changes of the mode.
  bool detectGameModeChange = false;
  // The mode last seen.
  GameMode lastGameMode = GameMode::Story;

  GameMode CurrentValue() const override { return GameContext::GameMode(); }
  std::string ValueTypeName() const override { return "游戏模式"; }

  void OnEnable() override { lastGameMode = CurrentValue(); }
  void Update() override {
    if (!detectGameModeChange) return;
    const GameMode mode = CurrentValue();
    if (mode == lastGameMode) return;
    OnConditionChanged();
    lastGameMode = mode;
  }
};

}  // namespace wx
