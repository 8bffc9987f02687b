/*
 * Follows each move of the creature on the same object from start to finish. A board event or a
 * skipped round leads to OnOperationStarted, which numbers the move, announces it and starts a
 * waiting routine; that routine ends in OnOperationFinished, which counts the move and files it in
 * the history. A move is in doingOperations while it runs and in historyOperations afterwards.
 */
#include "duel/creature_operation_detector.h"

#include <algorithm>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_action.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_operation.h"
#include "duel/round_controller.h"
#include "engine/log.h"

namespace wx {

namespace {
// One name for every waiting routine, so that OnDisable can stop them by it.
constexpr const char* kWaitRoutine = "WaitForOperationEnd";
}  // namespace

// The last finished move; one still running is not in the history yet.
CreatureOperationDetector::OperationPtr CreatureOperationDetector::LastOperation() const {
  return historyOperations.empty() ? nullptr : historyOperations.back();
}

Creature* CreatureOperationDetector::Owner() const { return GetComponent<Creature>(); }

void CreatureOperationDetector::OnEnable() {
  Creature* owner = Owner();
  if (!owner) return;
  ListenWhileEnabled(owner->RoundSkipped, this, &CreatureOperationDetector::HandleRoundSkipped);
  if (ElementsBoard* board = owner->ElementsBoard())
    ListenWhileEnabled(board->ElementsConsumed, this, &CreatureOperationDetector::HandleElementsConsumed);
}

void CreatureOperationDetector::OnDisable() {
  // Disabling a component leaves its routines running: these must end with it.
  StopRoutine(kWaitRoutine);
  // Moves cut off here never reach the history, are not counted and raise no OperationFinished.
  doingOperations.clear();
}

void CreatureOperationDetector::HandleElementsConsumed(ElementsBoard*, ElementsBoard::ButtonList,
                                                       OperationPtr operation) {
  OnOperationStarted(operation);
}

void CreatureOperationDetector::HandleRoundSkipped(Creature* creature) {
  auto operation = std::make_shared<CreatureOperation>();
  operation->creature = creature ? creature : Owner();
  operation->operationType = CreatureOperation::OperationType::SkipRound;
  OnOperationStarted(operation);
}

void CreatureOperationDetector::OnOperationStarted(const OperationPtr& operation) {
  if (!operation || !operation->IsValid()) return;
  if (VsGameRoundController* roundController = VsGameRoundController::Instance()) {
    // The controller counts finished moves, so with 4 finished this one is number 5. At the
    // largest int the number stays put instead of overflowing. Without a controller the move keeps
    // the number it has.
    const int count = roundController->OperationsCount();
    operation->SetOperationNumber(count < std::numeric_limits<int>::max() ? count + 1 : count);
  }
  engine::Log::InfoFormat(this, "Operation started: {0}", *operation);
  // Listed before the event, so that listeners already find it among the running moves.
  doingOperations.push_back(operation);
  OperationStarted.Invoke(this, operation);
  StartRoutine(kWaitRoutine, WaitForOperationEnd(operation));
}

// Takes the pointer by value, so that the routine keeps the move alive across its waits.
engine::Routine CreatureOperationDetector::WaitForOperationEnd(OperationPtr operation) {
  co_await engine::WaitForEndOfFrame();
  Creature* creature = operation->creature.get();
  if (operation->operationType == CreatureOperation::OperationType::SpellCast && creature) {
    // Read only after the end of the frame, so that a cast queued later in the frame of the event
    // is still picked up. This one action is then held, so that later actions do not lengthen the
    // wait.
    const engine::Ref<CreatureAction> cast = creature->ActionController().LastAction();
    const auto casting = [cast] { return cast && cast->IsExecuting(); };
    co_await engine::WaitWhile(casting);
    co_await engine::NextFrame();
  } else {
    co_await engine::NextFrame();
  }
  const auto changingRound = [] {
    // Looked up at every check, because the controller may go away during the wait; without one
    // the wait ends.
    VsGameRoundController* roundController = VsGameRoundController::Instance();
    return roundController && roundController->IsChangingRound();
  };
  co_await engine::WaitWhile(changingRound);
  OnOperationFinished(operation);
}

void CreatureOperationDetector::OnOperationFinished(const OperationPtr& operation) {
  if (VsGameRoundController* roundController = VsGameRoundController::Instance()) {
    const int count = roundController->OperationsCount();
    if (count < std::numeric_limits<int>::max()) roundController->SetOperationsCount(count + 1);
  }
  // Safe to erase while in use, as operation refers to the routine's own pointer and not to the
  // list's entry.
  std::erase(doingOperations, operation);
  historyOperations.push_back(operation);
  // Keeps the newest entries: with a limit of 3 and 5 entries, the first 2 go. A limit of 0 or
  // less empties the history, and LastOperation then gives null.
  const auto keep = static_cast<std::size_t>(std::max(maxHistoryOperationsCount, 0));
  if (historyOperations.size() > keep)
    historyOperations.erase(historyOperations.begin(), historyOperations.end() - static_cast<std::ptrdiff_t>(keep));
  engine::Log::InfoFormat(this, "Operation finished: {0}", *operation);
  OperationFinished.Invoke(this, operation);
}

}  // namespace wx
