#pragma once
// Pauses the game while it is enabled: game time stands still and the interface takes no input.
// Disabled, it gives both back, with the selection the interface had. Several may be enabled at
// once: time moves again, and the interface takes input again, only when the last of them is
// disabled.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/scene_event.h"

namespace wx {

class HangOnGame : public engine::Behaviour {
 public:
  bool zeroTimeScale = true;
  bool disableUiInput = true;
  engine::SceneEvent<void> onEnabled;
  engine::SceneEvent<void> onDisabled;

  HangOnGame() = default;
  // A copy holds nothing.
  HangOnGame(const HangOnGame& other)
      : Behaviour(other),
        zeroTimeScale(other.zeroTimeScale),
        disableUiInput(other.disableUiInput),
        onEnabled(other.onEnabled),
        onDisabled(other.onDisabled) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Whether this one holds the interface's input off (it took a hold when enabled).
  bool holdsInput_ = false;
};

}  // namespace wx
