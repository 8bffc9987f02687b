/*
 * Switches a creature's behaviour on and off. Execute and Stop write the flag and its mirror
 * first, then run the subclass hook and raise the event last, so the hook already sees the new
 * state.
 */
#include "duel/creature_behaviour.h"

#include "duel/creature.h"

namespace wx {

Creature* CreatureBehaviour::Me() { return creatureGetter_.GetComponentInParent(this); }

ElementsBoard* CreatureBehaviour::Board() {
  Creature* me = Me();
  return me ? me->ElementsBoard() : nullptr;
}

void CreatureBehaviour::Execute() {
  if (isExecuting) return;
  SetIsExecuting(true);
  OnBehaviourStarted();
  Started.Invoke(this);
}

void CreatureBehaviour::Stop() {
  if (!isExecuting) return;
  SetIsExecuting(false);
  OnBehaviourStopped();
  Stopped.Invoke(this);
}

void CreatureBehaviour::SetIsExecuting(bool value) {
  isExecuting = value;
  if (syncIsExecuting) syncIsExecuting->SetValue(value);
}

}  // namespace wx
