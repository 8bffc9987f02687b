#pragma once
// Turns a creature's rule events into event fields that scenes bind: here the real deaths of the
// creature and of its opponent. It follows its actor while it is enabled.
#include "duel/creature.h"
#include "duel/creature_event.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class CreatureStats;

class CreatureEventTrigger : public AgentBehaviour<Creature> {
 public:
  // With this creature.
  CreatureEvent onSelfKilled;
  // With the opponent (none without an actor).
  CreatureEvent onOpponentKilled;

  // Removes them first, so that they are never added twice.
  void AddEventListenersFor(Creature* creature);
  void RemoveEventListenersFor(Creature* creature);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  void HandleSelfKilled(CreatureStats* stats);
  void HandleOpponentKilled(CreatureStats* stats);
};

}  // namespace wx
