#include "presentation/creature_event_trigger.h"

#include <utility>

#include "duel/creature_stats.h"

namespace wx {

namespace {
CreatureStats* OpponentStats(Creature* creature) {
  Creature* opponent = creature ? creature->opponent.get() : nullptr;
  return opponent ? opponent->Stats() : nullptr;
}
}  // namespace

void CreatureEventTrigger::AddEventListenersFor(Creature* creature) {
  RemoveEventListenersFor(creature);
  if (!creature) return;
  if (CreatureStats* stats = creature->Stats()) stats->Killed.Add(this, &CreatureEventTrigger::HandleSelfKilled);
  if (CreatureStats* stats = OpponentStats(creature))
    stats->Killed.Add(this, &CreatureEventTrigger::HandleOpponentKilled);
}

void CreatureEventTrigger::RemoveEventListenersFor(Creature* creature) {
  if (!creature) return;
  if (CreatureStats* stats = creature->Stats()) stats->Killed.Remove(this, &CreatureEventTrigger::HandleSelfKilled);
  if (CreatureStats* stats = OpponentStats(creature))
    stats->Killed.Remove(this, &CreatureEventTrigger::HandleOpponentKilled);
}

void CreatureEventTrigger::OnEnable() {
  if (Creature* creature = Actor().get()) AddEventListenersFor(creature);
}

void CreatureEventTrigger::OnDisable() {
  if (Creature* creature = Actor().get()) RemoveEventListenersFor(creature);
}

void CreatureEventTrigger::OnActorChanged(ActorType prevActor) {
  Creature* previous = prevActor.get();
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  RemoveEventListenersFor(previous);
  if (Creature* creature = Actor().get(); creature && isActiveAndEnabled()) AddEventListenersFor(creature);
}

void CreatureEventTrigger::HandleSelfKilled(CreatureStats*) { onSelfKilled.Invoke(Actor()); }

void CreatureEventTrigger::HandleOpponentKilled(CreatureStats*) {
  Creature* creature = Actor().get();
  onOpponentKilled.Invoke(engine::Ref<Creature>(creature ? creature->opponent.get() : nullptr));
}

}  // namespace wx
