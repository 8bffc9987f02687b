/*
 * Plays the board through the interface's selection: the selected tile is the cursor, and the
 * confirm and cancel actions start, consume or drop a chain. Once its preconditions hold, Update
 * first puts the cursor back on the board, even when the behaviour cannot act, and then either
 * works on the open chain or waits for a confirm press. Whether the board's activeButtons is empty
 * decides between the two. The navigation companion is asked for limits when a chain starts and to
 * lift them when it ends; without a companion the input still works.
 */
#include "duel/player_mage_input_by_selection.h"

#include <algorithm>
#include <cstdlib>

#include "duel/game_controller.h"
#include "duel/player_mage_behaviour.h"
#include "duel/player_mage_input_by_selection_board_nav.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "input/vinput/vinput.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

namespace {
void SelectTile(SpellElementButton* tile) {
  if (engine::Button* button = tile ? tile->UiButton() : nullptr) button->Select();
}
}  // namespace

ElementsBoard* PlayerMageInputBySelection::Board() const {
  return playerMageBehaviour ? playerMageBehaviour->Board() : nullptr;
}

PlayerMageInputBySelectionBoardNav* PlayerMageInputBySelection::BoardNav() const {
  return GetComponent<PlayerMageInputBySelectionBoardNav>();
}

void PlayerMageInputBySelection::ClearBoardOperation() {
  ElementsBoard* board = Board();
  // An operation of type Invalid leaves the selection standing, while the navigation limits are
  // lifted in either case.
  if (board && board->ActiveOperation() && board->ActiveOperation()->operationType != OperationType::Invalid)
    board->ClearActiveButtons();
  if (PlayerMageInputBySelectionBoardNav* nav = BoardNav()) nav->RemoveNavRestrictionAtEndOfFrame();
}

SpellElementButton* PlayerMageInputBySelection::GetCurrentSelectedElementButton() const {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // Looks at the selected object alone, not its parents, so a selected child of a tile counts as
  // no tile.
  return selected ? selected->GetComponent<SpellElementButton>() : nullptr;
}

SpellElementButton* PlayerMageInputBySelection::NearestPresentTile(const ElementsBoard& board, int index) {
  const int rowLength = board.RowElementsCount();
  SpellElementButton* nearest = nullptr;
  int best = 0;
  for (std::size_t slot = 0; slot < board.buttons.size(); ++slot) {
    SpellElementButton* tile = board.buttons[slot].get();
    if (!tile) continue;
    const int at = static_cast<int>(slot);
    // A row apart weighs a whole row length, more than any distance within a row. With rows of 5
    // and index 2, slot 4 is 2 apart and slot 7, straight across, is 5 apart, so slot 4 wins.
    const int apart =
        std::abs(at / rowLength - index / rowLength) * rowLength + std::abs(at % rowLength - index % rowLength);
    if (!nearest || apart < best) {
      nearest = tile;
      best = apart;
    }
  }
  return nearest;
}

void PlayerMageInputBySelection::KeepCursorOnBoard(ElementsBoard& board) {
  SpellElementButton* selected = GetCurrentSelectedElementButton();
  const int selectedIndex = selected ? board.IndexOf(selected) : -1;
  // False once the remembered tile is gone or sits in another slot. If the cursor stood on slot 7
  // and its tile is now in slot 2, the code below selects the tile now in slot 7 instead of
  // following the old one.
  const bool cursorInPlace = cursorTile_ && cursorIndex_ >= 0 && board.IndexOf(cursorTile_.get()) == cursorIndex_;
  // The player moves the cursor over the board; before it has stood anywhere, a tile of the
  // board already selected (by the pointer, say) is where it starts.
  if (selectedIndex >= 0 && (cursorInPlace || cursorIndex_ < 0)) {
    cursorTile_ = selected;
    cursorIndex_ = selectedIndex;
    return;
  }
  // Astray (on another board, or on nothing): back to its tile; its tile gone (the move that
  // ended there took it): to what stands in its slot now.
  SpellElementButton* target = cursorInPlace ? cursorTile_.get() : NearestPresentTile(board, std::max(cursorIndex_, 0));
  // A cursor that has stood nowhere yet searches from slot 0, so a missing target means the board
  // has no tiles; the remembered slot is then kept.
  if (!target) return;
  cursorTile_ = target;
  cursorIndex_ = board.IndexOf(target);
  if (target != selected) SelectTile(target);
}

void PlayerMageInputBySelection::OnEnable() {
  // Update looks for the moment of the press and would miss a button that was already down. The
  // stored state stands in for that press until Update uses it, even if the button is released
  // first.
  onEnableConfirmButtonState = Vinput::GetButton(wx::ToString(confirmAction.get()));
  ClearBoardOperation();
  if (ElementsBoard* board = Board()) {
    listenedBoard_ = board;
    board->NewElementalButtonGenerated.Remove(this, &PlayerMageInputBySelection::HandleNewElementButtonGenerated);
    board->NewElementalButtonGenerated.Add(this, &PlayerMageInputBySelection::HandleNewElementButtonGenerated);
  }
}

void PlayerMageInputBySelection::OnDisable() {
  ClearBoardOperation();
  if (listenedBoard_)
    listenedBoard_->NewElementalButtonGenerated.Remove(this,
                                                       &PlayerMageInputBySelection::HandleNewElementButtonGenerated);
  listenedBoard_ = nullptr;
}

void PlayerMageInputBySelection::HandleNewElementButtonGenerated(SpellElementButton* button) {
  if (!button || GetCurrentSelectedElementButton() || !playerMageBehaviour || !playerMageBehaviour->CanDoOperation())
    return;
  SelectTile(button);
  if (logInfo) engine::Log::InfoFormat(this, "Select newly generated {0}", button->ToString());
}

void PlayerMageInputBySelection::Update() {
  wx::PlayerMageBehaviour* behaviour = playerMageBehaviour.get();
  if (!behaviour || !behaviour->IsExecuting() || !GameController::UiKeepCreatureUisSelectedActive()) return;
  ElementsBoard* board = behaviour->Board();
  if (!board) return;
  KeepCursorOnBoard(*board);
  if (!behaviour->CanDoOperation()) return;
  const bool confirmDown = Vinput::GetButtonDown(wx::ToString(confirmAction.get()));
  PlayerMageInputBySelectionBoardNav* nav = BoardNav();

  if (!board->activeButtons.empty()) {
    if (confirmDown) {
      // Consuming can set off handlers that destroy this component, so self is checked before its
      // members are used again. Passing true skips the spell confirmation, which the pointer's
      // release does not.
      const engine::Ref<PlayerMageInputBySelection> self(this);
      behaviour->TryToConsumeActiveButtons(true);
      if (!self) return;
      if (nav) nav->RemoveNavRestrictionAtEndOfFrame();
      // The cursor stays where the move ended.
      KeepCursorOnBoard(*board);
    } else if (Vinput::GetButtonDown(wx::ToString(cancelAction.get()))) {
      board->ClearActiveButtons();
      if (nav) nav->RemoveNavRestrictionAtEndOfFrame();
    } else if (SpellElementButton* selected = GetCurrentSelectedElementButton();
               selected && board->IndexOf(selected) >= 0) {
      // Keeps an unchanged chain from being rebuilt every frame. With slots 1, 2, 3 active and the
      // selection moved back to 2, that tile is active but not the last, so the chain is rebuilt
      // and shortened to 1, 2.
      const bool settled = board->IsButtonActive(selected) &&
                           (board->activeButtons.size() < 2 || board->activeButtons.back().get() == selected);
      if (settled) return;
      if (logInfo)
        engine::Log::InfoFormat(this, "Selected button {0} changed. {1}", selected->ToString(),
                                "TryToAddActiveButtonsTo");
      behaviour->TryToAddActiveButtonsTo(selected);
    }
    // Without this return, the press that consumed a chain would also start the next one in the
    // same frame.
    return;
  }

  if (!confirmDown && !onEnableConfirmButtonState) return;
  onEnableConfirmButtonState = false;
  // Only a tile of the behaviour's own board starts a chain.
  if (SpellElementButton* selected = GetCurrentSelectedElementButton(); selected && board->IndexOf(selected) >= 0) {
    board->AddActiveButton(selected);
    if (nav) nav->RestrictNavToPossibleActiveButtonsAtEndOfFrame();
  }
}

}  // namespace wx
