#pragma once
// The interface of one creature, an agent of the creature: it holds the creature's board and the
// texts of the match's result as this creature's side sees it.
#include "duel/creature.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "localization/localized_text.h"

namespace wx {

class ElementsBoard;
class LocalizedTextDisplayer;

class CreatureUi : public AgentBehaviour<Creature> {
 public:
  engine::Ref<ElementsBoard> board;
  LocalizedText winText;
  LocalizedText loseText;

  // loseText without a creature or for a dead one; else winText.
  const LocalizedText& ResultText() const;
  // The displayer shows ResultText; nothing without a displayer.
  void SetResultText(LocalizedTextDisplayer* displayer) const;
};

}  // namespace wx
