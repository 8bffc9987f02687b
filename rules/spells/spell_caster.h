#pragma once
// A creature's spells by element: an "in" spell, cast by a run in row 0 of the board, and an
// "out" spell, cast by a run in a row above it.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/containers/serializable_dictionary.h"
#include "rules/board/element_type.h"

namespace wx {

class Creature;
class SpellCastInfo;
class SpellSetting;

class SpellCaster : public engine::Behaviour {
 public:
  struct SpellGroup {
    engine::Ref<SpellSetting> spellOut;
    engine::Ref<SpellSetting> spellIn;
    SpellSetting* GetSpell(bool isOut) const { return (isOut ? spellOut : spellIn).get(); }
    bool operator==(const SpellGroup&) const = default;
  };
  class SpellGroupByElements : public SerializableEnumKeyDictionary<ElementType, SpellGroup> {};

  SpellGroupByElements spellGroupByElements;

  // The Creature on the same object.
  Creature* Owner() const;
  // None, with a warning, when the element has no entry or the entry's slot is empty: the run
  // then casts nothing.
  SpellSetting* GetSpellByElement(ElementType elementType, bool isOut) const;
  // The cast of a run of `elementsCount` tiles of the element in that board row, from the owner
  // at its opponent for an offensive spell, else at itself; bonus power elementsCount - 3, not
  // below 0. None when the element has no spell for that row (see GetSpellByElement).
  std::shared_ptr<SpellCastInfo> ElementsToSpellCastInfo(ElementType element, int elementsCount, int rowIndex) const;
  // For each element in the table's order, its in spell and then its out spell (empty slots too).
  std::vector<SpellSetting*> AllSpells() const;
};

}  // namespace wx
