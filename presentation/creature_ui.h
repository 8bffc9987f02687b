#pragma once
// The interface of one creature, an agent of the creature; it holds the creature's board, the
// flags that scenes bind to the visibility of its parts, and the texts of the match result.
#include "duel/creature.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/bool_behaviour.h"
#include "localization/localized_text.h"

namespace wx {

class ElementsBoard;

class CreatureUi : public AgentBehaviour<Creature> {
 public:
  engine::Ref<ElementsBoard> board;
  engine::Ref<BoolBehaviour> elementsPreviewerVisible;
  engine::Ref<BoolBehaviour> statsVisible;
  engine::Ref<BoolBehaviour> hpVisible;
  engine::Ref<BoolBehaviour> turnsVisible;
  engine::Ref<BoolBehaviour> endRoundButtonVisible;
  engine::Ref<BoolBehaviour> forceHideWinResult;
  LocalizedText winText;
  LocalizedText loseText;
};

}  // namespace wx
