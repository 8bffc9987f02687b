#pragma once
// One creature's board of element tiles, on the creature's interface: two rows of tiles, row 0
// first, and the chain of tiles selected for the coming operation.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

class Creature;
class CreatureOperation;
class ElementsSource;
class SpellElementButton;

class ElementsBoard : public engine::Behaviour {
 public:
  using ButtonList = std::vector<engine::Ref<SpellElementButton>>;

  // Raised when the selected tiles are consumed as one operation, with that operation.
  engine::Event<ElementsBoard*, ButtonList, std::shared_ptr<CreatureOperation>> ElementsConsumed;

  // The creature that plays this board.
  engine::Ref<Creature> owner;
  // Set by the turn behaviours while the owner may play; presentation binds it.
  engine::Ref<BoolBehaviour> interactable;
  int rowElementsCount = 7;
  // All tiles, row 0 first.
  ButtonList buttons;
  // The selected tiles, in the order they were selected.
  ButtonList activeButtons;

  Creature* Owner() const { return owner.get(); }
  void SetOwner(Creature* creature) { owner = creature; }
  // False without the switch.
  bool Interactable() const { return BoolBehaviour::ToBool(interactable); }
  void SetInteractable(bool value) { BoolBehaviour::Set(interactable, value); }
  // The owner's element source; none without an owner.
  wx::ElementsSource* ElementsSource() const;
  int RowElementsCount() const { return rowElementsCount < 1 ? 1 : rowElementsCount; }

  // The tile's position in `buttons`; -1 for a tile not on the board.
  int IndexOf(const SpellElementButton* button) const;
  // The tile's row; 0 for a tile not on the board.
  int GetButtonRowIndex(const SpellElementButton* button) const;
  // All selected tiles carry one element and lie in one row.
  bool IsActiveButtonsSameElementalTypeAndInSameRow() const;
};

}  // namespace wx
