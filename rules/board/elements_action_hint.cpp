/*
 * Shared steps for the concrete hints: checking that the selection suits the hint, then working
 * out where to put it. Drawing order follows sibling order, so most of the care here goes into
 * indexes that shift when an object is moved.
 */
#include "rules/board/elements_action_hint.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/mathf.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

ElementsBoard* ElementsActionHint::Board() { return boardGetter.GetComponentInParent(this); }

void ElementsActionHint::SetSiblingAfterActiveButtons() {
  ElementsBoard* board = Board();
  if (!board) return;
  int smallest = INT_MAX;
  for (const engine::Ref<SpellElementButton>& tile : board->activeButtons)
    if (tile) smallest = std::min(smallest, tile->transform()->GetSiblingIndex());
  // INT_MAX means no tile was found. With the hint at 2 and the lowest tile at 5, taking the hint
  // out moves the tile to 4, so index 4 lands directly before it.
  if (smallest != INT_MAX) transform()->SetSiblingIndex(smallest - 1);
}

bool ElementsActionHint::SelectionEndsFor(const ElementsBoard* board,
                                          std::initializer_list<CreatureOperation::OperationType> types) {
  // The empty check must precede front() and back(), which are undefined on an empty vector.
  if (!board || !board->ActiveOperation() || board->activeButtons.empty()) return false;
  if (!board->activeButtons.front() || !board->activeButtons.back()) return false;
  return std::find(types.begin(), types.end(), board->ActiveOperation()->operationType) != types.end();
}

// Both tiles must be present; unlike PlaceAfter, this does not check.
engine::Vector3 ElementsActionHint::Midpoint(const SpellElementButton* a, const SpellElementButton* b) {
  return (a->transform()->position() + b->transform()->position()) * 0.5f;
}

void ElementsActionHint::PlaceAfter(engine::Transform* placed, const SpellElementButton* tile) {
  if (!placed || !tile) return;
  MoveAfter(placed, tile);
  placed->SetPositionAndRotation(tile->transform()->position(), tile->transform()->rotation());
}

void ElementsActionHint::MoveAfter(engine::Transform* placed, const SpellElementButton* tile) {
  if (!placed || !tile) return;
  engine::Transform* tileTransform = tile->transform();
  // Reparenting comes first, because sibling indexes compare only under one parent.
  placed->SetParent(tileTransform->parent());
  const int tileIndex = tileTransform->GetSiblingIndex();
  // Taken out from before the tile, the object lands where the tile was.
  placed->SetSiblingIndex(placed->GetSiblingIndex() < tileIndex ? tileIndex : tileIndex + 1);
}

float ElementsActionHint::AngleOf(engine::Vector2 direction) {
  // Direction (0, 1) gives 90 and (-1, 0) gives 180.
  return engine::Mathf::Atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
}

}  // namespace wx
