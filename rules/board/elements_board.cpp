#include "rules/board/elements_board.h"

#include "duel/creature.h"

namespace wx {

wx::ElementsSource* ElementsBoard::ElementsSource() const { return owner ? owner->ElementsSource() : nullptr; }

}  // namespace wx
