#pragma once
// Pad and keyboard play of the local mage. The board's tiles are selectable buttons that the
// interface's navigation moves between: a confirm press on the selected tile starts a chain,
// moving the selection extends or shortens it, a second confirm press consumes it and a cancel
// press drops it. While a chain is being built, the navigation companion on the same object lets
// the selection reach only the tiles that could extend it. Throughout the behaviour's round the
// keys' cursor stays on its board: it starts there, comes back when it strays to another board,
// and after a move stands on the tile in the slot where the move ended (or the nearest present
// one); a tile of another board is never selected. The first round starts it on the tile of the
// board already selected, else on the first tile.
#include "engine/component.h"
#include "engine/object.h"
#include "input/vinput/vinput_action_asset.h"

namespace wx {

class ElementsBoard;
class PlayerMageBehaviour;
class PlayerMageInputBySelectionBoardNav;
class SpellElementButton;

class PlayerMageInputBySelection : public engine::Behaviour {
 public:
  engine::Ref<wx::PlayerMageBehaviour> playerMageBehaviour;
  // Starts and consumes a chain.
  engine::Ref<VinputActionAsset> confirmAction;
  // Drops a chain.
  engine::Ref<VinputActionAsset> cancelAction;
  bool boardIsInverted = false;
  bool logInfo = false;
  // The confirm button was held when the component was last enabled: it then counts as a press.
  bool onEnableConfirmButtonState = false;

  // The behaviour's board; none without a behaviour.
  ElementsBoard* Board() const;
  wx::PlayerMageBehaviour* PlayerMageBehaviour() const { return playerMageBehaviour.get(); }
  PlayerMageInputBySelectionBoardNav* BoardNav() const;
  bool BoardIsInverted() const { return boardIsInverted; }

  // Drops a chain that forms an operation, and lifts the navigation limits at the frame's end.
  void ClearBoardOperation();
  // The tile that is the interface's current selection, or none.
  SpellElementButton* GetCurrentSelectedElementButton() const;
  // The present tile nearest to the slot (the slot's own first, then by rows and columns apart,
  // the lower slot among equals); none on a board without tiles.
  static SpellElementButton* NearestPresentTile(const ElementsBoard& board, int index);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // A new tile takes the selection when no tile has it and the player may act.
  void HandleNewElementButtonGenerated(SpellElementButton* button);
  // Puts the cursor back on the board where it strayed or where its tile left its slot.
  void KeepCursorOnBoard(ElementsBoard& board);

  // The board listened to since the last enable.
  engine::Ref<ElementsBoard> listenedBoard_;
  // The board's tile the cursor was last seen on, and its slot then.
  engine::Ref<SpellElementButton> cursorTile_;
  int cursorIndex_ = -1;
};

}  // namespace wx
