#pragma once
// The duel scene's holder of its services, on the object tagged "GameController": the round
// controller and the goals on its own object, the local match saver and the rules screen.
#include "engine/component.h"
#include "engine/object.h"

namespace wx {

// The scene of a duel on this machine (versus the computer, or two players), which holds the game
// controller; the game registers its builder under this name, and a restart point loads it.
inline constexpr const char* kDuelScene = "Duel";

class GameGoals;
class KeepChildSelectablesSelected;
class LocalMatchSaver;
class RulesUiController;
class VsGameRoundController;

class GameController : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "GameController";

  struct Ui {
    engine::Ref<RulesUiController> rules;
    engine::Ref<KeepChildSelectablesSelected> keepCreatureUisSelected;
  };

  engine::Ref<wx::LocalMatchSaver> localMatchSaver;
  Ui ui;

  // The game controller of the current scene, or none; looked for once per scene.
  static GameController* Instance();
  // Each none without a game controller.
  static VsGameRoundController* RoundController();
  static GameGoals* Goals();
  static wx::LocalMatchSaver* LocalMatchSaver();
  static RulesUiController* UiRules();
  // The creature interfaces' selection keeper is set and keeps the selection now.
  static bool UiKeepCreatureUisSelectedActive();
};

}  // namespace wx
