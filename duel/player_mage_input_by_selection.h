#pragma once
// Pad and keyboard play of the local mage. The board's tiles are selectable buttons that the
// interface's navigation moves between: a confirm press on the selected tile starts a chain,
// moving the selection extends or shortens it, a second confirm press consumes it and a cancel
// press drops it. While a chain is being built, the navigation companion on the same object lets
// the selection reach only the tiles that could extend it.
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

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // A new tile takes the selection when no tile has it and the player may act.
  void HandleNewElementButtonGenerated(SpellElementButton* button);

  // The board listened to since the last enable.
  engine::Ref<ElementsBoard> listenedBoard_;
};

}  // namespace wx
