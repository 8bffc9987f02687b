#pragma once
// The duel scene's holder of its services, on the object tagged "GameController".
#include "engine/component.h"

namespace wx {

class VsGameRoundController;

class GameController : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "GameController";

  // The game controller of the current scene, or none; looked for once per scene.
  static GameController* Instance();
  // The round controller on the game controller's object, or none.
  static VsGameRoundController* RoundController();
};

}  // namespace wx
