/*
 * Counts a creature's turns by type and lets their total drive the behaviour. Changes to the
 * counts end in OnTurnsChanged, which raises the event and then starts the turns when the total
 * has risen from 0, or stops the behaviour when none are left. CanDoOperation is the gate to ask
 * before a move; it only reads state and spends no turn.
 */
#include "duel/creature_turn_based_behaviour.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/log.h"

namespace wx {

namespace {
int Saturate(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int SaturatingAdd(int a, int b) { return Saturate(static_cast<long long>(a) + b); }

// A missing creature, or one without stats, counts as not dead, so the lack of an opponent does
// not block operations.
bool IsDead(Creature* creature) {
  CreatureStats* stats = creature ? creature->Stats() : nullptr;
  return stats && stats->Dead();
}

bool IsDoingOperation(const Creature* creature) {
  const CreatureOperationDetector* detector = engine::IsAlive(creature) ? creature->OperationDetector() : nullptr;
  return detector && detector->IsDoingOperation();
}
}  // namespace

int CreatureTurnBasedBehaviour::TurnsLeft() const {
  int total = 0;
  for (int count : turnsOfTypes) total = SaturatingAdd(total, count);
  return total;
}

int CreatureTurnBasedBehaviour::TurnsOfType(TurnType turnType) const {
  // A negative type turns into a huge unsigned index, so the one comparison below covers both
  // ends.
  const auto index = static_cast<std::size_t>(turnType);
  return index < turnsOfTypes.size() ? turnsOfTypes[index] : 0;
}

bool CreatureTurnBasedBehaviour::CanDoOperation() {
  Creature* me = Me();
  if (!me || TurnsLeft() <= 0) return false;
  if (IsDead(me) || IsDead(me->opponent.get())) return false;
  if (!me->ActionController().AllComplete()) return false;
  VsGameRoundController* roundController = VsGameRoundController::Instance();
  if (roundController && (roundController->IsChangingRound() || !roundController->SettledForNextOperation()))
    return false;
  // An operation that ended a round finishes only after the next round change, when the other
  // creature may already act.
  if (IsDoingOperation(me) || IsDoingOperation(me->opponent.get())) return false;
  if (!roundController) return true;
  // The whole sequence is checked too, since an unfinished operation may belong to a creature that
  // is neither this one nor its opponent.
  const auto& sequence = roundController->CreatureSequence();
  return std::none_of(sequence.begin(), sequence.end(),
                      [](const engine::Ref<Creature>& creature) { return IsDoingOperation(creature.get()); });
}

void CreatureTurnBasedBehaviour::SetTurnsOfType(TurnType turnType, int value) {
  const int index = static_cast<int>(turnType);
  if (index < 0 || index >= kTurnTypeCount) {
    engine::Log::WarningFormat(this, "Cannot set turns of type {0}: no such turn type", index);
    return;
  }
  EnsureTypes();
  if (value < 0) value = 0;
  int& count = turnsOfTypes[static_cast<std::size_t>(index)];
  if (value == count) return;
  const int change = Saturate(static_cast<long long>(value) - count);
  count = value;
  OnTurnsChanged(change);
}

// With 2 turns and an amount of -5, the sum -3 is stored as 0 and reported as a change of -2.
void CreatureTurnBasedBehaviour::ChangeTurnsOfTypeBy(TurnType turnType, int amount) {
  SetTurnsOfType(turnType, SaturatingAdd(TurnsOfType(turnType), amount));
}

// Clears all types under one event carrying the whole loss. With nothing left it returns silently,
// so the call from OnBehaviourStopped does not stop an already spent behaviour again.
void CreatureTurnBasedBehaviour::RemoveAllTurns() {
  const int old = TurnsLeft();
  if (old <= 0) return;
  std::fill(turnsOfTypes.begin(), turnsOfTypes.end(), 0);
  OnTurnsChanged(-old);
}

void CreatureTurnBasedBehaviour::RemoveTurnsByPriority(int amountToRemove) {
  if (amountToRemove <= 0) return;
  EnsureTypes();
  int left = std::min(amountToRemove, std::max(TurnsLeft(), 0));
  const int removed = left;
  // Types are walked from the highest value down: with Default 3 and HasteEffect 1, removing 2
  // takes the haste turn and one default turn, then reports -2 once.
  for (int type = kTurnTypeCount - 1; type >= 0 && left > 0; --type) {
    int& count = turnsOfTypes[static_cast<std::size_t>(type)];
    const int taken = std::clamp(count, 0, left);
    count -= taken;
    left -= taken;
  }
  OnTurnsChanged(-removed);
}

std::string CreatureTurnBasedBehaviour::ToString() const {
  const int left = TurnsLeft();
  return engine::Format("Turns: {0}/{1}", left, std::max(turnsPerRound, left));
}

void CreatureTurnBasedBehaviour::OnBehaviourStarted() {
  // Leftovers must go first, because OnTurnsChanged starts the turns only when the change equals
  // the new total. From 0, setting 3 gives 3 and 3; with one haste turn kept it would be 3 against
  // 4, and StartTurns would not run.
  RemoveAllTurns();
  // A count from a scene or a save below 1 still gives the round one turn.
  SetTurnsOfType(TurnType::Default, std::max(turnsPerRound, 1));
}

void CreatureTurnBasedBehaviour::OnBehaviourStopped() { RemoveAllTurns(); }

void CreatureTurnBasedBehaviour::OnTurnsChanged(int changeAmount) {
  const engine::Ref<CreatureTurnBasedBehaviour> self(this);
  TurnsChanged.Invoke(this, changeAmount);
  if (!self) return;
  // Summed after the handlers have run, as they may have changed the counts themselves.
  const int left = TurnsLeft();
  if (left <= 0) {
    StopTurns();
    Stop();
  } else if (changeAmount == left) {
    SetIsExecuting(true);
    StartTurns();
  }
}

void CreatureTurnBasedBehaviour::EnsureTypes() {
  if (turnsOfTypes.size() < static_cast<std::size_t>(kTurnTypeCount)) turnsOfTypes.resize(kTurnTypeCount, 0);
}

}  // namespace wx
