#include "duel/game_controller.h"

#include "duel/round_controller.h"
#include "engine/world.h"
#include "framework/finders/object_instance_finder.h"

namespace wx {

namespace {
struct GameControllerFinder : ObjectInstanceFinder<GameController> {
  GameControllerFinder() : ObjectInstanceFinder(GameController::kTag, FindFrequency::OncePerScene) {}
};
const engine::PerWorld<GameControllerFinder> finder;
}  // namespace

GameController* GameController::Instance() { return finder->Instance(); }

VsGameRoundController* GameController::RoundController() {
  GameController* controller = Instance();
  return controller ? controller->GetComponent<VsGameRoundController>() : nullptr;
}

}  // namespace wx
