#include "rules/board/elements_board.h"

#include <algorithm>

#include "duel/creature.h"
#include "rules/board/spell_element_button.h"

namespace wx {

wx::ElementsSource* ElementsBoard::ElementsSource() const { return owner ? owner->ElementsSource() : nullptr; }

int ElementsBoard::IndexOf(const SpellElementButton* button) const {
  if (!button) return -1;
  const auto at = std::find_if(buttons.begin(), buttons.end(),
                               [button](const engine::Ref<SpellElementButton>& tile) { return tile.get() == button; });
  return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
}

int ElementsBoard::GetButtonRowIndex(const SpellElementButton* button) const {
  const int index = IndexOf(button);
  return index < 0 ? 0 : index / RowElementsCount();
}

bool ElementsBoard::IsActiveButtonsSameElementalTypeAndInSameRow() const {
  const SpellElementButton* first = nullptr;
  for (const engine::Ref<SpellElementButton>& tile : activeButtons) {
    if (!tile) continue;
    if (!first) {
      first = tile.get();
      continue;
    }
    if (tile->ElementType() != first->ElementType() || GetButtonRowIndex(tile.get()) != GetButtonRowIndex(first))
      return false;
  }
  return true;
}

}  // namespace wx
