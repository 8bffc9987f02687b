#pragma once
// Finds one creature, by index or through the parents, and hands it to the scene; the static
// lookups serve configures, auras, hints and the online match.
#include "duel/creature_event.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"

namespace wx {

class Creature;
class CreatureUi;

class CreatureFinder : public engine::Behaviour {
 public:
  enum class FindMethod { Index = 0, Parent = 1, OpponentOfParent = 2, ParentCreatureUi = 3 };
  ENGINE_ENUM_NAMES(FindMethod, "CreatureFinder.FindMethod", Index, Parent, OpponentOfParent, ParentCreatureUi)

  FindMethod findMethod = FindMethod::Index;
  int index = 0;
  // With the creature found on every enable (none when none was found), and, for
  // ParentCreatureUi, with every new actor of that interface.
  CreatureEvent onCreatureChanged;

  // The creature of the first object tagged "Player" with that index; none when none has it.
  static Creature* FindCreatureByIndex(int index);
  // The first creature of the round controller's sequence with that id; none without one.
  static Creature* FindCreatureById(int id);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleUiActorChanged(CreatureUi* ui);
  void Report(Creature* creature);

  engine::Ref<CreatureUi> followedUi_;
  engine::HandlerId uiHandler_;
};

}  // namespace wx
