/*
 * Turns a run of tiles into a cast: the row picks the in or out slot of the element's group, the
 * spell's kind picks the target, and the run's length gives the bonus power. When the slot yields
 * no spell the path ends in null, so a caller must check the result before casting.
 */
#include "rules/spells/spell_caster.h"

#include "duel/creature.h"
#include "engine/log.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

Creature* SpellCaster::Owner() const { return GetComponent<Creature>(); }

SpellSetting* SpellCaster::GetSpellByElement(ElementType elementType, bool isOut) const {
  const SpellGroup* group = spellGroupByElements.Dictionary().Find(elementType);
  // An element without an entry and an entry with an empty slot both fall through to the warning.
  if (SpellSetting* spell = group ? group->GetSpell(isOut) : nullptr) return spell;
  // The table's first spell would be a wrong spell cast in the player's name; nothing is cast.
  engine::Log::WarningFormat(this, "{0} cannot get spell: elementType = {1}, isOut = {2}! No spell is returned.", this,
                             elementType, isOut);
  return nullptr;
}

std::shared_ptr<SpellCastInfo> SpellCaster::ElementsToSpellCastInfo(ElementType element, int elementsCount,
                                                                    int rowIndex) const {
  SpellSetting* spell = GetSpellByElement(element, rowIndex > 0);
  if (!spell) return nullptr;
  Creature* owner = Owner();
  // Without an owner, both caster and target of the cast are null.
  Creature* target = owner && spell->IsOffensive() ? owner->opponent.get() : owner;
  // Written so that no count can overflow.
  const int bonusPower = elementsCount > 3 ? elementsCount - 3 : 0;
  // A run of 5 gives bonus power 2, and so power 5; runs of 3 or fewer give 0.
  return std::make_shared<SpellCastInfo>(owner, target, spell, bonusPower);
}

std::vector<SpellSetting*> SpellCaster::AllSpells() const {
  std::vector<SpellSetting*> spells;
  for (const auto& [element, group] : spellGroupByElements.Dictionary()) {
    spells.push_back(group.spellIn.get());
    spells.push_back(group.spellOut.get());
  }
  return spells;
}

}  // namespace wx
