/*
 * Follows the selection while it holds exactly one existing tile, and hides for an empty
 * selection, a missing tile or a second one.
 */
#include "rules/board/elements_action_hint_single.h"

#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

void ElementsActionHintSingle::UpdateHint() {
  ElementsBoard* board = Board();
  SpellElementButton* tile = board && board->activeButtons.size() == 1 ? board->activeButtons.front().get() : nullptr;
  if (!tile) {
    SetActive(false);
    return;
  }
  transform()->SetPosition(tile->transform()->position());
  SetSiblingAfterActiveButtons();
  SetActive(true);
}

}  // namespace wx
