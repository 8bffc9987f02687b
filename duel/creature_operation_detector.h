#pragma once
// Numbers and follows one creature's operations: each gets the match-wide number when it starts
// (the round controller's count plus one), and finishes once it has really ended (a spell cast
// when its queued action has, and never during a round change); then the round controller's
// count rises and the operation joins a short history. On the creature's own object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "rules/board/elements_board.h"

namespace wx {

class Creature;
class CreatureOperation;

class CreatureOperationDetector : public engine::Behaviour {
 public:
  using OperationPtr = std::shared_ptr<CreatureOperation>;
  using OperationEventHandler = std::function<void(CreatureOperationDetector* source, OperationPtr operation)>;

  engine::Event<CreatureOperationDetector*, OperationPtr> OperationStarted;
  engine::Event<CreatureOperationDetector*, OperationPtr> OperationFinished;

  // How many finished operations are kept.
  int maxHistoryOperationsCount = 10;
  // Started, not yet finished.
  std::vector<OperationPtr> doingOperations;
  // Finished, oldest first.
  std::vector<OperationPtr> historyOperations;

  // The newest finished operation, or none.
  OperationPtr LastOperation() const;
  const std::vector<OperationPtr>& HistoryOperations() const { return historyOperations; }
  bool IsDoingOperation() const { return !doingOperations.empty(); }
  // The Creature on the same object.
  Creature* Owner() const;

  // Follows the owner's board and skipped rounds.
  void OnEnable() override;
  // Stops following them and forgets the started operations, which are then never counted.
  void OnDisable() override;

 private:
  void HandleElementsConsumed(ElementsBoard* board, ElementsBoard::ButtonList buttons, OperationPtr operation);
  void HandleRoundSkipped(Creature* creature);
  void OnOperationStarted(const OperationPtr& operation);
  engine::Routine WaitForOperationEnd(OperationPtr operation);
  void OnOperationFinished(const OperationPtr& operation);
};

}  // namespace wx
