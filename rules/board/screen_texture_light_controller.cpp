/*
 * While a selection exists, each frame sets up to two waypoints from the positions of the selected
 * tiles. The tiles come from the first creature in the round's sequence whose board has a
 * non-empty selection; later boards are not looked at. Positions travel from the interface to the
 * screen and then to the render camera's world. The count is written even without a selection,
 * while the waypoints then stay where they last stood.
 */
#include "rules/board/screen_texture_light_controller.h"

#include <vector>

#include "duel/creature.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

engine::Camera* ScreenTextureLightController::CanvasCamera() {
  engine::Canvas* canvas = MyCanvas();
  return canvas && canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->worldCamera()
                                                                                         : nullptr;
}

void ScreenTextureLightController::SetRenderCameraTransform(engine::Transform* value) {
  renderCamera = value ? value->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

engine::Vector3 ScreenTextureLightController::InFrontOfRenderCamera(engine::Vector3 interfacePoint) {
  // Without a camera the interface is drawn on the screen as it stands.
  engine::Camera* camera = CanvasCamera();
  const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(interfacePoint) : interfacePoint;
  // The screen point's own depth is dropped, so both waypoints stand equally deep. renderCamera
  // must be set; Update checks it first.
  return renderCamera->ScreenToWorldPoint({screen.x, screen.y, defaultDistanceToRenderCamera});
}

void ScreenTextureLightController::Update() {
  std::vector<engine::Vector3> highlights;
  if (VsGameRoundController* rounds = GameController::RoundController()) {
    for (const engine::Ref<Creature>& creature : rounds->CreatureSequence()) {
      ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr;
      if (!board || board->activeButtons.empty()) continue;
      for (const engine::Ref<SpellElementButton>& tile : board->activeButtons)
        if (tile) highlights.push_back(tile->transform()->position());
      break;
    }
  }
  if (!highlights.empty() && renderCamera) {
    if (lastHightlightWaypoint) lastHightlightWaypoint->SetPosition(InFrontOfRenderCamera(highlights.back()));
    engine::Vector3 sum;
    // Averaged before projection: tiles at x 0, 2 and 4 give a centre at x 2.
    for (const engine::Vector3& point : highlights) sum += point;
    if (hightlightsCenterWaypoint)
      hightlightsCenterWaypoint->SetPosition(InFrontOfRenderCamera(sum / static_cast<float>(highlights.size())));
  }
  IntBehaviour::Set(highlightsCount, static_cast<int>(highlights.size()));
}

}  // namespace wx
