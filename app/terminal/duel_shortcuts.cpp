#include "app/terminal/duel_shortcuts.h"

#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/rules_screen.h"
#include "progression/rules_ui_controller.h"
#include "ui/commands/load_scene_command.h"

namespace wx {

namespace {

// Leaves through the scene's own command for it, which covers the screen around the load, when
// the scene has one.
void LeaveDuel(engine::World& world) {
  for (LoadSceneCommand* command : world.FindObjectsOfType<LoadSceneCommand>()) {
    if (command->targetSceneType == LoadSceneCommand::TargetSceneTypes::SceneName &&
        command->SceneName() == kLeaveDuelScene) {
      command->Execute();
      return;
    }
  }
  if (!world.scenes().LoadScene(kLeaveDuelScene).ok())
    engine::Log::Warning("The duel cannot be left: there is no home scene.");
}

// The game controller's rules screen, shown or hidden as its own buttons do.
void ToggleRules(engine::World& world) {
  const auto* controller = world.FindObjectOfType<GameController>();
  RulesUiController* rules = controller ? controller->ui.rules.get() : nullptr;
  if (!rules) return;
  if (rules->gameObject()->activeInHierarchy())
    CloseRules(rules);
  else
    OpenRules(rules);
}

}  // namespace

bool HandleRulesShortcut(engine::World& world, engine::KeyCode key) {
  if (key != engine::KeyCode::Escape && key != engine::KeyCode::Backspace) return false;
  RulesUiController* shown = world.FindObjectOfType<RulesUiController>();
  if (!shown) return false;
  engine::WorldScope scope(world);
  CloseRules(shown);
  return true;
}

bool HandleDuelShortcut(engine::World& world, engine::KeyCode key) {
  if (key != engine::KeyCode::Q && key != engine::KeyCode::R) return false;
  if (!world.FindObjectOfType<VsGameRoundController>()) return false;
  engine::WorldScope scope(world);
  if (key == engine::KeyCode::Q)
    LeaveDuel(world);
  else
    ToggleRules(world);
  return true;
}

}  // namespace wx
