#pragma once
// The interface of one creature, an agent of the creature; it holds the creature's board and the
// preview of its coming elements.
#include "duel/creature.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class ElementsBoard;
class ElementsSourcePreviewer;

class CreatureUi : public AgentBehaviour<Creature> {
 public:
  engine::Ref<ElementsBoard> board;
  engine::Ref<ElementsSourcePreviewer> elementsSourcePreviewer;
};

}  // namespace wx
