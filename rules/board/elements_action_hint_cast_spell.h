#pragma once
// The spell that a run would cast, between its first and last tiles, with the row it is cast
// from (0 the bottom row's inner spell, 1 the front row's outer spell).
#include <memory>
#include <vector>

#include "framework/numbers/int_behaviour.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_action_hint.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_events.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

class ElementsActionHintCastSpell : public ElementsActionHint {
 public:
  engine::Ref<IntBehaviour> spellRowIndex;
  // Shows one symbol of the run's element per selected tile, just after the last tile.
  engine::Ref<AgentsSpawner> symbolsSpawner;
  // Raised with each new cast the selection stands for.
  SpellCastInfoEvent onSpellChanged;
  std::shared_ptr<SpellCastInfo> actionSpellCastInfo;
  // The symbols' elements, one per selected tile.
  std::vector<engine::Ref<ElementInfo>> spellElementInfos;

  const std::shared_ptr<SpellCastInfo>& ActionSpellCastInfo() const { return actionSpellCastInfo; }
  // Raises onSpellChanged when the cast is another object.
  void SetActionSpellCastInfo(std::shared_ptr<SpellCastInfo> value);

 protected:
  void UpdateHint() override;

 private:
  // Refills the symbols when the run's length or element changed, keeping those that stay.
  void UpdateSymbols(const ElementsBoard& board);
};

}  // namespace wx
