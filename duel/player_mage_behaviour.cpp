/*
 * Turns the player's tile selection into operations that cost turns. The board takes input only
 * between StartTurns and StopTurns. A selection grows from its first active tile:
 * GetPossibleActiveButtonsFromCurrentStartTo works out the chain towards a target tile, and
 * TryToAddActiveButtonsTo brings the board's active tiles in line with it.
 * TryToConsumeActiveButtons then spends the selection, directly or, for a spell cast, after a
 * confirmation whose answer arrives in OnCastSpellConfirmResult.
 */
#include "duel/player_mage_behaviour.h"

#include <cstddef>
#include <cstdlib>

#include "engine/log.h"
#include "flow/commands/routine_command_behavior.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

bool PlayerMageBehaviour::IsConfirmingSpellCast() const {
  return castSpellConfirmProcess && castSpellConfirmProcess->IsExecuting();
}

// The board stays locked until StartTurns opens it.
void PlayerMageBehaviour::OnEnable() {
  if (ElementsBoard* board = Board()) board->SetInteractable(false);
}

void PlayerMageBehaviour::StartTurns() {
  if (ElementsBoard* board = Board()) board->SetInteractable(true);
}

void PlayerMageBehaviour::StopTurns() {
  ElementsBoard* board = Board();
  // The selection is dropped first, so that it is already empty when a pending confirmation is
  // stopped.
  if (board) board->ClearActiveButtons();
  if (IsConfirmingSpellCast()) castSpellConfirmProcess->Stop();
  if (board) board->SetInteractable(false);
}

// Changes nothing on the board. A result holds at least the start tile; nullopt means that no
// chain could be worked out, and the caller then leaves the selection alone.
std::optional<PlayerMageBehaviour::ButtonList> PlayerMageBehaviour::GetPossibleActiveButtonsFromCurrentStartTo(
    SpellElementButton* destButton) {
  ElementsBoard* board = Board();
  if (!destButton || !CanDoOperation() || !board || board->activeButtons.empty() || !board->activeButtons.front()) {
    engine::Log::Warning("GetPossibleActiveButtonsFromCurrentStartTo failed for invalid conditions.", this);
    return std::nullopt;
  }
  SpellElementButton* start = board->activeButtons.front().get();
  if (destButton == start) return ButtonList{start};

  const int startIndex = board->IndexOf(start);
  const int destIndex = board->IndexOf(destButton);
  // A tile off this board (the opponent's, say) has no row here.
  const int startRow = startIndex < 0 ? -1 : board->GetButtonRowIndex(start);
  const int destRow = destIndex < 0 ? -1 : board->GetButtonRowIndex(destButton);
  if (startRow < 0 || destRow < 0) {
    engine::Log::WarningFormat(this, "Invalid start/dest row index: {0}, {1}", startRow, destRow);
    return std::nullopt;
  }

  ButtonList chain{start};
  if (startRow == destRow) {
    // Walks from the start towards the target: from index 2 to 5 it visits 3, 4 and 5, and from 2
    // to 0 it visits 1 and 0.
    const int step = destIndex > startIndex ? 1 : -1;
    const int steps = std::abs(destIndex - startIndex);
    for (int i = 1; i <= steps; ++i) {
      SpellElementButton* tile = board->GetButtonByIndex(startIndex + i * step);
      if (!tile) continue;
      // The second tile is taken whatever its element, since a pair may be mixed. Longer chains
      // must be of one element: A, A, B stops at A, A because B is taken off again, and A, B stops
      // before a third tile is tried.
      if (chain.size() == 1) {
        chain.emplace_back(tile);
        continue;
      }
      if (!ElementsBoard::IsButtonsSameElement(chain)) break;
      chain.emplace_back(tile);
      if (!ElementsBoard::IsButtonsSameElement(chain)) {
        chain.pop_back();
        break;
      }
    }
    return chain;
  }

  const int startColumn = board->GetButtonIndexInRow(start);
  if (startColumn >= 0 && startColumn == board->GetButtonIndexInRow(destButton)) {
    chain.emplace_back(destButton);
    return chain;
  }
  // The target is in the other row and another column, so the chain goes only to the tile straight
  // across from the start. This counts on two rows stored one after the other: with 5 tiles in a
  // row, index 2 leads to 7, and index 7 (column 2) leads back to 2.
  const int crossIndex = startRow == 0 ? startColumn + board->RowElementsCount() : startColumn;
  SpellElementButton* cross = board->GetButtonByIndex(crossIndex);
  if (!cross) {
    // The missing tile has no name to show.
    engine::Log::WarningFormat(this, "Failed to get {0}", "");
    return std::nullopt;
  }
  chain.emplace_back(cross);
  return chain;
}

void PlayerMageBehaviour::TryToAddActiveButtonsTo(SpellElementButton* destButton) {
  const std::optional<ButtonList> chain = GetPossibleActiveButtonsFromCurrentStartTo(destButton);
  ElementsBoard* board = Board();
  if (!chain || chain->empty() || !board) return;
  if (logInfo) engine::Log::Info("possibleActiveButtons: " + ElementsBoard::ButtonsText(*chain), this);

  // Moving back towards the start shortens the selection: with four active tiles and a chain of
  // two, the tiles after index 1 are removed.
  if (chain->size() < board->activeButtons.size()) board->RemoveActiveButtonsAfter(static_cast<int>(chain->size()) - 1);
  for (std::size_t i = 0; i < chain->size(); ++i) {
    SpellElementButton* wanted = (*chain)[i].get();
    if (i >= board->activeButtons.size()) {
      board->AddActiveButton(wanted);
    } else if (board->activeButtons[i].get() != wanted) {
      // At the first difference the rest of the old selection goes too, and later tiles are simply
      // appended. Active A, B, C against chain A, D keeps A and adds D.
      if (i == 0)
        board->ClearActiveButtons();
      else
        board->RemoveActiveButtonsAfter(static_cast<int>(i) - 1);
      board->AddActiveButton(wanted);
    }
  }
}

void PlayerMageBehaviour::TryToConsumeActiveButtons(bool skipCastSpellConfirm) {
  ElementsBoard* board = Board();
  if (TurnsLeft() <= 0 || !board || board->activeButtons.empty()) return;
  const bool isSpellCast =
      board->ActiveOperation() && board->ActiveOperation()->operationType == OperationType::SpellCast;
  if (!castSpellConfirmProcess || skipCastSpellConfirm || !isSpellCast) {
    ConsumeAndPay();
    return;
  }
  // A repeated request while the confirmation is running does not start it again.
  if (!castSpellConfirmProcess->IsExecuting()) castSpellConfirmProcess->Execute();
}

void PlayerMageBehaviour::OnCastSpellConfirmResult(bool confirmed) {
  if (confirmed) {
    ConsumeAndPay();
  } else if (ElementsBoard* board = Board()) {
    // A refused cast loses the selection but costs no turns.
    board->ClearActiveButtons();
  }
}

void PlayerMageBehaviour::ConsumeAndPay() {
  ElementsBoard* board = Board();
  if (!board) return;
  // Consuming the tiles may have effects that remove this behaviour, so the reference is tested
  // before the turns are taken.
  const engine::Ref<PlayerMageBehaviour> self(this);
  const int cost = board->ConsumeActiveButtons(nullptr, false);
  if (self) RemoveTurnsByPriority(cost);
}

}  // namespace wx
