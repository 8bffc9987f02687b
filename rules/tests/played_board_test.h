#pragma once
// The board tests' player and board in a duel scene, played from this device: a
// PlayerMageBehaviour below the creature, the board on the creature's interface with an
// interactable switch, and the scene's game controller with a round controller of the player and
// the enemy, which does not play by itself. Tiles are large enough to point at: 80 pixels
// square, 100 pixels apart, the front row 100 pixels above row 0. The board is built, and its
// tiles have flown in, after Build.
#include <string>
#include <vector>

#include "duel/game_controller.h"
#include "duel/player_mage_behaviour.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "presentation/creature_ui.h"
#include "rules/tests/board_test.h"

namespace wx::board_test {

class PlayedBoardTest : public BoardTest {
 protected:
  static constexpr Vector2 kTileSize{80, 80};

  PlayedBoardTest() {
    auto* sized = world().resources().Create<engine::Prefab>("Sized tile", &BuildSizedTile);
    board->Spawner()->template_ = sized;
    board->buttonOffset = 100;
    board->rowOffset = 50;
    board->interactable = board->gameObject()->AddComponent<BoolBehaviour>();
    auto* ui = Make("Player ui", player->gameObject())->AddComponent<CreatureUi>();
    ui->board = board;
    player->SetUi(ui);
    turns = Make("Player turns", player->gameObject())->AddComponent<PlayerMageBehaviour>();

    // Made before the first frame, when the scene's game controller is looked for.
    engine::GameObject* controller = Make("GameController");
    controller->SetActive(false);
    controller->SetTag(GameController::kTag);
    gameController = controller->AddComponent<GameController>();
    rounds = controller->AddComponent<VsGameRoundController>();
    rounds->factions = {{{player}}, {{enemy}}};
    rounds->SetAutoPlayOnStart(false);
    controller->SetActive(true);
  }

  static void BuildSizedTile(engine::GameObject& root) {
    BuildTile(root);
    static_cast<engine::RectTransform*>(root.transform())->SetSizeDelta(kTileSize);
    root.GetComponent<SpellElementButton>()->iconRectTransform->SetSizeDelta(kTileSize);
  }

  // The board fills its slots, as it does in a duel once the match plays, and the tiles fly in.
  void Build() {
    BoardTest::Build();
    board->CheckButtonsCount();
    RunFor(2);
  }
  // The player's round begins: its turns are given.
  void StartRound() { turns->Execute(); }

  // The screen point of a slot's centre.
  Vector2 At(int slot) const {
    const int column = slot % 7;
    const int row = slot / 7;
    return {kBoardCentre.x + (column - 3) * 100.f, kBoardCentre.y + (row == 0 ? -50.f : 50.f)};
  }
  // The selected slots, in selection order.
  std::vector<int> Chain() const {
    std::vector<int> slots;
    for (const auto& tile : board->activeButtons) slots.push_back(board->IndexOf(tile.get()));
    return slots;
  }

  PlayerMageBehaviour* turns = nullptr;
  GameController* gameController = nullptr;
  VsGameRoundController* rounds = nullptr;
};

}  // namespace wx::board_test
