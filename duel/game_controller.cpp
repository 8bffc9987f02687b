/*
 * Gives other code static access to the current scene's duel services without holding a reference
 * to the scene. Each accessor goes through Instance() and passes on null when there is no
 * controller, so callers must check the result. The round controller and the goals are fetched as
 * components of the controller's own object, while the match saver and the interface parts come
 * from its reference fields.
 */
#include "duel/game_controller.h"

#include "duel/game_goals.h"
#include "duel/round_controller.h"
#include "duel/saves/local_match_saver.h"
#include "engine/world.h"
#include "framework/finders/object_instance_finder.h"
#include "progression/rules_ui_controller.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {
struct GameControllerFinder : ObjectInstanceFinder<GameController> {
  GameControllerFinder() : ObjectInstanceFinder(GameController::kTag, FindFrequency::OncePerScene) {}
};
// One finder per world, so the instance found in one world is not handed out in another.
const engine::PerWorld<GameControllerFinder> finder;
}  // namespace

GameController* GameController::Instance() { return finder->Instance(); }

VsGameRoundController* GameController::RoundController() {
  GameController* controller = Instance();
  return controller ? controller->GetComponent<VsGameRoundController>() : nullptr;
}

GameGoals* GameController::Goals() {
  GameController* controller = Instance();
  return controller ? controller->GetComponent<GameGoals>() : nullptr;
}

wx::LocalMatchSaver* GameController::LocalMatchSaver() {
  GameController* controller = Instance();
  return controller ? controller->localMatchSaver.get() : nullptr;
}

RulesUiController* GameController::UiRules() {
  GameController* controller = Instance();
  return controller ? controller->ui.rules.get() : nullptr;
}

// A missing controller and an unset keeper both read as not active.
bool GameController::UiKeepCreatureUisSelectedActive() {
  GameController* controller = Instance();
  return controller && controller->ui.keepCreatureUisSelected && controller->ui.keepCreatureUisSelected->IsActive();
}

}  // namespace wx
