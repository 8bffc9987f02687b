#pragma once
// The duel tests' two creatures with what a match adds: a board of two rows of seven tiles on
// each creature's interface, an operation detector, and the spells of fire.
//
//   row 0:  0 Fire   1 Fire   2 Fire   3 Fire   4 Water  5 Water  6 Wood
//   row 1:  7 Fire   8 Metal  9 Earth 10 Water 11 Wood  12 Fire  13 Earth
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/tests/duel_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_caster.h"

namespace wx::duel_test {

class MatchTest : public DuelTest {
 protected:
  static constexpr ElementType kLayout[] = {
      ElementType::Fire,  ElementType::Fire, ElementType::Fire, ElementType::Fire,  ElementType::Water,
      ElementType::Water, ElementType::Wood, ElementType::Fire, ElementType::Metal, ElementType::Earth,
      ElementType::Water, ElementType::Wood, ElementType::Fire, ElementType::Earth};

  MatchTest() {
    for (Creature* creature : {player, enemy}) {
      MakeBoard(creature);
      auto* caster = creature->gameObject()->AddComponent<SpellCaster>();
      caster->spellGroupByElements.SetKeyValue(ElementType::Fire, {flame, haste});
      creature->gameObject()->AddComponent<CreatureOperationDetector>();
    }
  }

  // The creature's board, on an interface below it.
  ElementsBoard* MakeBoard(Creature* creature) {
    engine::GameObject* uiObject = Make(creature->name() + " ui", creature->gameObject());
    auto* ui = uiObject->AddComponent<CreatureUi>();
    auto* board = Make(creature->name() + " board", uiObject)->AddComponent<ElementsBoard>();
    board->SetOwner(creature);
    for (ElementType element : kLayout) {
      auto* tile = Make("tile", board->gameObject())->AddComponent<SpellElementButton>();
      tile->elementType = element;
      engine::GameObject* icon = Make("icon", tile->gameObject());
      tile->iconRectTransform = icon->AddComponent<engine::RectTransform>();
      icon->AddComponent<engine::Image>();
      board->buttons.emplace_back(tile);
    }
    ui->board = board;
    creature->SetUi(ui);
    return board;
  }

  // What consuming the selection does on the board: the operation the tiles form is announced,
  // a cast is queued, and the turn is paid for.
  std::shared_ptr<CreatureOperation> Consume(Creature* creature, const std::vector<int>& tiles) {
    ElementsBoard* board = creature->ElementsBoard();
    board->activeButtons.clear();
    for (int tile : tiles) board->activeButtons.push_back(board->buttons[static_cast<std::size_t>(tile)]);
    auto operation = std::make_shared<CreatureOperation>(board);
    const ElementsBoard::ButtonList consumed = board->activeButtons;
    board->activeButtons.clear();
    board->ElementsConsumed.Invoke(board, consumed, operation);
    if (operation->operationType == CreatureOperation::OperationType::SpellCast)
      creature->CastSpell(operation->spellCastInfo);
    if (CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour()) turns->RemoveTurnsByPriority(1);
    return operation;
  }

  static CreatureOperationDetector* Detector(Creature* creature) { return creature->OperationDetector(); }

  SpellSetting* flame = MakeSpell("FireOutFlame");
  SpellSetting* haste = MakeSpell("FireInHaste", TacticsType::Enhance);
};

}  // namespace wx::duel_test
