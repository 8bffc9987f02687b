#pragma once
// One creature's board of element tiles, on the creature's interface.
#include "engine/component.h"
#include "engine/object.h"
#include "framework/numbers/bool_behaviour.h"

namespace wx {

class Creature;
class ElementsSource;

class ElementsBoard : public engine::Behaviour {
 public:
  // The creature that plays this board.
  engine::Ref<Creature> owner;
  // Set by the turn behaviours while the owner may play; presentation binds it.
  engine::Ref<BoolBehaviour> interactable;

  Creature* Owner() const { return owner.get(); }
  void SetOwner(Creature* creature) { owner = creature; }
  // False without the switch.
  bool Interactable() const { return BoolBehaviour::ToBool(interactable); }
  void SetInteractable(bool value) { BoolBehaviour::Set(interactable, value); }
  // The owner's element source; none without an owner.
  wx::ElementsSource* ElementsSource() const;
};

}  // namespace wx
