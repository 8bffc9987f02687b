#pragma once
// The duel scene, built in code from the components a scene file would hold: the game controller
// with its goals, the round controller, the local match saver and the rules screen; two creatures,
// each with its element source, spell caster, effects manager, operation detector, behaviours and
// an interface holding its board.
#include "duel/game_controller.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

class Creature;
class LoadSceneCommand;
class RulesUiController;
class VsGameRoundController;

// The tile of a board: a button with an icon and a hidden tint overlay (resource path).
inline constexpr const char* kElementTileTemplate = "Prefabs/element_tile";

// The actions that confirm and cancel on a board (resource paths), fed by the engine's
// "Submit" and "Cancel" buttons and by the pads' actions of those names.
inline constexpr const char* kConfirmAction = "Input/Actions/confirm";
inline constexpr const char* kCancelAction = "Input/Actions/cancel";
// Moving the selection over the tiles (the axis the boards are walked by).
inline constexpr const char* kMoveAction = "Input/Actions/move";

// What the duel scene holds, as the builder made it.
struct DuelScene {
  engine::GameObject* gameController = nullptr;
  VsGameRoundController* rounds = nullptr;
  // index 0 is the player on this side of the machine, 1 the opponent.
  Creature* creatures[2] = {nullptr, nullptr};
  engine::GameObject* canvas = nullptr;
  // The duel's own interface on the canvas (both sides' boards and status, the round, the arena,
  // the preview, the journal, the help line), a canvas of its own that is switched off, drawing
  // nothing, while the rules are read over the duel.
  engine::GameObject* interface = nullptr;
  RulesUiController* rules = nullptr;
  // Leaves the match for home, behind the cover (the "Leave" button runs it).
  LoadSceneCommand* leave = nullptr;
};

// Builds the duel into the scene being loaded (or the active one). The objects are built inactive
// and switched on at the end, as a scene file is loaded.
DuelScene BuildDuelScene();

// Registers the duel scene's builder under kDuelScene (duel/game_controller.h).
void RegisterDuelScene(engine::World& world);

}  // namespace wx
