#pragma once
// The interface of one creature, an agent of the creature; it holds the creature's board.
#include "duel/creature.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class ElementsBoard;

class CreatureUi : public AgentBehaviour<Creature> {
 public:
  engine::Ref<ElementsBoard> board;
};

}  // namespace wx
