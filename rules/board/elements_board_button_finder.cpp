/*
 * Each search goes through the preferred rows in order, turns a visible tile's column into a
 * fraction of the row and keeps the tile closest to the wanted fraction. The result goes through
 * one setter that ignores a repeat, so searching every frame stays quiet while the tile is the
 * same. Without a board the search ends with no tile.
 */
#include "rules/board/elements_board_button_finder.h"

#include <cmath>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

void ElementsBoardButtonFinder::SetButtonFound(SpellElementButton* value) {
  if (buttonFound.get() == value) return;
  buttonFound = value;
  onButtonChanged.Invoke(value ? engine::Ref<engine::GameObject>(value->gameObject()) : nullptr);
}

void ElementsBoardButtonFinder::SetBoardByCreature(Creature* creature) {
  CreatureUi* ui = creature ? creature->Ui() : nullptr;
  board = ui ? ui->board.get() : nullptr;
}

void ElementsBoardButtonFinder::OnEnable() {
  // Cleared without raising the event, so a tile found by the search below is announced again
  // after each enabling.
  buttonFound = nullptr;
  Find();
}

void ElementsBoardButtonFinder::Find() {
  SpellElementButton* found = nullptr;
  if (board) {
    const int rowLength = board->RowElementsCount();
    for (int row : rowIndexesByPriority) {
      if (row != 0 && row != 1) continue;
      float nearest = 0;
      for (int column = 0; column < rowLength; ++column) {
        SpellElementButton* tile = board->GetButtonByIndex(row * rowLength + column);
        if (!tile || !tile->Visible()) continue;
        // Column 3 of 7 gives 3 / 6 = 0.5; a row of one column would divide by zero, so its place
        // is 0.
        const float place =
            rowLength == 1 ? 0.f
                           : engine::Mathf::Clamp01(static_cast<float>(column) / static_cast<float>(rowLength - 1));
        const float distance = std::abs(place - buttonIndexProgressInRow);
        if (!found || distance < nearest) {
          found = tile;
          nearest = distance;
        }
      }
      if (found) break;
    }
  }
  SetButtonFound(found);
}

}  // namespace wx
