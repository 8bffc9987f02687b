/*
 * Keeps the hint in step with a selection that would cast a spell. Each update publishes the cast,
 * places the hint between the end tiles, sets the row, refreshes the symbols and only then shows
 * the hint. Publishing and spawning run scene listeners, so references are checked again after
 * both.
 */
#include "rules/board/elements_action_hint_cast_spell.h"

#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

void ElementsActionHintCastSpell::SetActionSpellCastInfo(std::shared_ptr<SpellCastInfo> value) {
  // Compares pointers, not contents. The new cast is stored before the event, so listeners that
  // read it back see the new one.
  if (value == actionSpellCastInfo) return;
  actionSpellCastInfo = std::move(value);
  onSpellChanged.Invoke(actionSpellCastInfo);
}

void ElementsActionHintCastSpell::UpdateHint() {
  ElementsBoard* board = Board();
  if (!SelectionEndsFor(board, {OperationType::SpellCast})) {
    SetActive(false);
    return;
  }
  const engine::Ref<SpellElementButton> first = board->activeButtons.front();
  const engine::Ref<SpellElementButton> last = board->activeButtons.back();
  // A new selection makes a new cast.
  SetActionSpellCastInfo(board->ActiveOperation()->spellCastInfo);
  // The scene's listeners may have changed anything.
  if (!first || !last) return;
  transform()->SetPosition(Midpoint(first.get(), last.get()));
  // With five tiles to a row, index 4 gives 0 and index 5 gives 1.
  IntBehaviour::Set(spellRowIndex, board->IndexOf(first.get()) >= board->RowElementsCount() ? 1 : 0);
  SetSiblingAfterActiveButtons();
  if (symbolsSpawner) UpdateSymbols(*board);
  SetActive(true);
}

void ElementsActionHintCastSpell::UpdateSymbols(const ElementsBoard& board) {
  if (board.activeButtons.empty() || !board.activeButtons.front() || !board.activeButtons.back()) return;
  const ElementType element = board.activeButtons.front()->ElementType();
  const std::size_t count = board.activeButtons.size();
  // The count is at least one here, so equal sizes make front() valid.
  const bool stale = spellElementInfos.size() != count || !spellElementInfos.front() ||
                     spellElementInfos.front()->ElementType() != element;
  if (stale) {
    spellElementInfos.assign(count, engine::Ref<ElementInfo>(ElementInfo::GetByElementType(element)));
    // The spawner's listeners may change anything.
    const engine::Ref<ElementsActionHintCastSpell> self(this);
    symbolsSpawner->SpawnOnlyDifference<ElementInfo>(spellElementInfos);
    if (!self || !symbolsSpawner || board.activeButtons.empty() || !board.activeButtons.back()) return;
  }
  // Runs even when the symbols are unchanged, since the last tile can differ at the same length
  // and element.
  MoveAfter(symbolsSpawner->transform(), board.activeButtons.back().get());
}

}  // namespace wx
