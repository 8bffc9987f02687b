/*
 * Previews a generation while its two tiles are selected: it announces the resulting element,
 * centres the arrow between the tiles, turns it and sets the waypoints. Everything is worked out
 * again on each call, and the hint hides as soon as the operation or one of the two tiles is gone.
 */
#include "rules/board/elements_action_hint_generate.h"

#include "engine/math/quaternion.h"
#include "rules/board/element_utilities.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

void ElementsActionHintGenerate::UpdateHint() {
  ElementsBoard* board = Board();
  const bool holds = board && board->ActiveOperation() &&
                     board->ActiveOperation()->operationType == OperationType::Generate &&
                     board->activeButtons.size() >= 2 && board->activeButtons[0] && board->activeButtons[1];
  if (!holds) {
    SetActive(false);
    return;
  }
  const engine::Ref<SpellElementButton> first = board->activeButtons[0];
  const engine::Ref<SpellElementButton> second = board->activeButtons[1];
  BoolBehaviour::Set(inSameRow, board->IsActiveButtonsInSameRow());
  // Taken from the second tile, just as the board does when it really generates, so that the hint
  // and the result agree.
  onGeneratedElementTypeChanged.Invoke(ElementUtilities::GetSupportedElementalType(second->ElementType()));
  // The scene's listeners may have changed anything.
  if (!first || !second) return;
  transform()->SetPosition(Midpoint(first.get(), second.get()));
  const engine::Vector3 direction = second->transform()->position() - first->transform()->position();
  transform()->SetRotation(engine::Quaternion::Euler(0, 0, AngleOf({direction.x, direction.y})));
  PlaceAfter(sourceWaypoint.get(), first.get());
  PlaceAfter(destWaypoint.get(), second.get());
  SetSiblingAfterActiveButtons();
  SetActive(true);
}

}  // namespace wx
