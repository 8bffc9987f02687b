/*
 * Draws the arrow of a swap at the midpoint of the two selected tiles. The rotation gives only the
 * axis, flat or upright, while the direction comes from mirroring the content, so the two settings
 * have to be made together on each update.
 */
#include "rules/board/elements_action_hint_swap.h"

#include "engine/math/quaternion.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

void ElementsActionHintSwap::UpdateHint() {
  ElementsBoard* board = Board();
  const bool holds = board && board->ActiveOperation() &&
                     board->ActiveOperation()->operationType == OperationType::Swap &&
                     board->activeButtons.size() >= 2 && board->activeButtons[0] && board->activeButtons[1];
  if (!holds) {
    SetActive(false);
    return;
  }
  SpellElementButton* first = board->activeButtons[0].get();
  SpellElementButton* second = board->activeButtons[1].get();
  const bool sameRow = board->IsActiveButtonsInSameRow();
  BoolBehaviour::Set(inSameRow, sameRow);
  bool forward;
  if (sameRow) {
    transform()->SetLocalRotation(engine::Quaternion::identity);
    // Within a row the slot index grows with the column: from slot 3 to slot 2 is not forward, so
    // the content gets x scale -1.
    forward = board->IndexOf(first) < board->IndexOf(second);
  } else {
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    forward = board->GetButtonRowIndex(first) < board->GetButtonRowIndex(second);
  }
  if (contentScaleRoot) {
    // Only x is replaced; y and z keep the scale they have.
    engine::Vector3 scale = contentScaleRoot->localScale();
    scale.x = forward ? 1.f : -1.f;
    contentScaleRoot->SetLocalScale(scale);
  }
  transform()->SetPosition(Midpoint(first, second));
  SetSiblingAfterActiveButtons();
  SetActive(true);
}

}  // namespace wx
