#include "duel/player_mage_input_by_selection.h"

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
  if (board && board->ActiveOperation() && board->ActiveOperation()->operationType != OperationType::Invalid)
    board->ClearActiveButtons();
  if (PlayerMageInputBySelectionBoardNav* nav = BoardNav()) nav->RemoveNavRestrictionAtEndOfFrame();
}

SpellElementButton* PlayerMageInputBySelection::GetCurrentSelectedElementButton() const {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  return selected ? selected->GetComponent<SpellElementButton>() : nullptr;
}

void PlayerMageInputBySelection::OnEnable() {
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
    listenedBoard_->NewElementalButtonGenerated.Remove(this, &PlayerMageInputBySelection::HandleNewElementButtonGenerated);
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
  ElementsBoard* board = behaviour && behaviour->CanDoOperation() ? behaviour->Board() : nullptr;
  if (!board || !GameController::UiKeepCreatureUisSelectedActive()) return;
  const bool confirmDown = Vinput::GetButtonDown(wx::ToString(confirmAction.get()));
  PlayerMageInputBySelectionBoardNav* nav = BoardNav();

  if (!board->activeButtons.empty()) {
    if (confirmDown) {
      // A swap moves its first tile; the selection follows it there.
      engine::Ref<SpellElementButton> swapped;
      if (board->ActiveOperation() && board->ActiveOperation()->operationType == OperationType::Swap)
        swapped = board->activeButtons.front();
      const engine::Ref<PlayerMageInputBySelection> self(this);
      behaviour->TryToConsumeActiveButtons(true);
      if (!self) return;
      if (nav) nav->RemoveNavRestrictionAtEndOfFrame();
      SelectTile(swapped.get());
    } else if (Vinput::GetButtonDown(wx::ToString(cancelAction.get()))) {
      board->ClearActiveButtons();
      if (nav) nav->RemoveNavRestrictionAtEndOfFrame();
    } else if (SpellElementButton* selected = GetCurrentSelectedElementButton()) {
      const bool settled = board->IsButtonActive(selected) &&
                           (board->activeButtons.size() < 2 || board->activeButtons.back().get() == selected);
      if (settled) return;
      if (logInfo) engine::Log::InfoFormat(this, "Selected button {0} changed. {1}", selected->ToString(), "TryToAddActiveButtonsTo");
      behaviour->TryToAddActiveButtonsTo(selected);
    }
    return;
  }

  if (!confirmDown && !onEnableConfirmButtonState) return;
  onEnableConfirmButtonState = false;
  if (SpellElementButton* selected = GetCurrentSelectedElementButton()) {
    board->AddActiveButton(selected);
    if (nav) nav->RestrictNavToPossibleActiveButtonsAtEndOfFrame();
  }
}

}  // namespace wx
