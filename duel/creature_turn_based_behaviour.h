#pragma once
// The turn model of the duel: at the start of its round a creature gets `turnsPerRound` turns,
// every operation spends turns, effects add or take turns, and when none is left the behaviour
// stops, which ends the round. Turns are counted by origin (TurnType).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "duel/creature_behaviour.h"
#include "engine/enum_names.h"
#include "engine/event.h"

namespace wx {

class CreatureTurnBasedBehaviour : public CreatureBehaviour {
 public:
  // Default: the round's own turns. SecondMoverAdvantage: granted by no rule at present, kept
  // for saved counts. HasteEffect: bonus turns of haste effects.
  enum class TurnType { Default = 0, SecondMoverAdvantage = 1, HasteEffect = 2 };
  ENGINE_ENUM_NAMES(TurnType, "CreatureTurnBasedBehaviour.TurnType", Default, SecondMoverAdvantage, HasteEffect)
  static constexpr int kTurnTypeCount = 3;

  using TurnsChangedEventHandler = std::function<void(CreatureTurnBasedBehaviour* behaviour, int deltaTurns)>;

  // Raised on every change of the turns left, with the change.
  engine::Event<CreatureTurnBasedBehaviour*, int> TurnsChanged;
  // Default turns given at the start of each round.
  int turnsPerRound = 3;
  // Turns left of each type, indexed by its value.
  std::vector<int> turnsOfTypes = std::vector<int>(kTurnTypeCount, 0);

  // The sum over all types (saturating).
  int TurnsLeft() const;
  std::span<const int> TurnsOfTypes() const { return turnsOfTypes; }
  // The count of one type; 0 for a type the list does not hold.
  int TurnsOfType(TurnType turnType) const;
  int TurnsPerRound() const { return turnsPerRound; }
  // At least 1.
  void SetTurnsPerRound(int value) { turnsPerRound = value < 1 ? 1 : value; }

  // Turns are left, neither the creature nor its opponent is dead, its actions are all complete,
  // no round change is under way and no creature's operation is still waiting to finish (so that
  // each operation is numbered after the previous one was counted).
  bool CanDoOperation();

  // A negative value stores 0. An unknown type warns and changes nothing.
  void SetTurnsOfType(TurnType turnType, int value);
  // Saturating.
  void ChangeTurnsOfTypeBy(TurnType turnType, int amount);
  void RemoveAllTurns();
  // Takes at most TurnsLeft, from HasteEffect first, then SecondMoverAdvantage, then Default.
  void RemoveTurnsByPriority(int amountToRemove);

  // "Turns: {left}/{max(turnsPerRound, left)}".
  std::string ToString() const;

 protected:
  // Called when the turns left rise from 0, and when they fall to 0.
  virtual void StartTurns() {}
  virtual void StopTurns() {}

  void OnBehaviourStarted() override;
  void OnBehaviourStopped() override;

 private:
  // After every change of the counts.
  void OnTurnsChanged(int changeAmount);
  // Makes room for every type in a list that came shorter from a scene or a save.
  void EnsureTypes();
};

}  // namespace wx
