/*
 * Reads a board's selected tiles as one move and writes moves out as text for the log. The
 * constructor first collects the tile positions, then decides the kind of move from the number of
 * tiles and their elements. A selection that fits no kind keeps the default, Invalid, which
 * IsValid reports to callers.
 */
#include "duel/creature_operation.h"

#include <cstddef>

#include "duel/creature.h"
#include "engine/format.h"
#include "engine/log.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"

namespace wx {

CreatureOperation::CreatureOperation(ElementsBoard* board) {
  if (!board) return;
  creature = board->Owner();
  for (const engine::Ref<SpellElementButton>& tile : board->activeButtons) {
    const int index = board->IndexOf(tile.get());
    if (index < 0) {
      engine::Log::WarningFormat(board, "Invalid active button index: {0}", index);
      continue;
    }
    elementIndexes.push_back(index);
  }
  // The kind is decided from the selection itself, not from elementIndexes, which lacks the tiles
  // the board could not place.
  const auto& selected = board->activeButtons;
  const std::size_t count = selected.size();
  if (count > 2 && selected.front() && board->IsActiveButtonsSameElementalTypeAndInSameRow()) {
    operationType = OperationType::SpellCast;
    const SpellCaster* caster = creature ? creature->SpellCaster() : nullptr;
    // The move counts as a cast even without a creature or caster; spellCastInfo is then null, so
    // readers must check it.
    if (caster)
      spellCastInfo = caster->ElementsToSpellCastInfo(selected.front()->ElementType(), static_cast<int>(count),
                                                      board->GetButtonRowIndex(selected.front().get()));
  } else if (count == 2 && selected[0] && selected[1]) {
    // Reached with exactly two tiles. None, one, or three or more that do not form a row of one
    // element leave the type Invalid.
    operationType =
        selected[0]->ElementType() == selected[1]->ElementType() ? OperationType::Generate : OperationType::Swap;
  }
}

std::string CreatureOperation::ElementIndexesText(const std::vector<int>& indexes) {
  std::string text;
  for (int index : indexes) {
    if (!text.empty()) text += ", ";
    text += std::to_string(index);
  }
  return text;
}

std::string CreatureOperation::ToString() const {
  std::string indexes;
  for (std::size_t i = 0; i < elementIndexes.size(); ++i) {
    if (i > 0) indexes += ", ";
    indexes += std::to_string(elementIndexes[i]);
  }
  return engine::Format("No.{0} {1}: creature = {2}, elements = [{3}], spell = {4}", operationNumber, operationType,
                        static_cast<const engine::Object*>(creature.get()), indexes,
                        spellCastInfo ? spellCastInfo->ToString() : std::string("null"));
}

}  // namespace wx
