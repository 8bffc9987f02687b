#include "online/match/remote_match_replayer.h"

#include <algorithm>
#include <string>

#include "duel/creature.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "duel/saves/match_save_data.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/board/elements_board.h"

namespace online {

namespace {

using OperationType = wx::CreatureOperation::OperationType;

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
  return text;
}

int LocalCount(const wx::VsGameRoundController* rounds) { return rounds ? rounds->OperationsCount() : 0; }

void Load(const wx::MatchSaveData& snapshot) { snapshot.Load(); }

}  // namespace

void RemoteMatchReplayer::OnEnable() {
  engine::Log::Info("Start RemoteMatchReplay", this);
  StopRoutine(kRoutineName);
  StartRoutine(kRoutineName, Replay());
}

void RemoteMatchReplayer::OnDisable() {
  engine::Log::Info("RemoteMatchReplayer disabled, clear data.", this);
  Clear();
  StopAllRoutines();
}

void RemoteMatchReplayer::Clear() {
  isRedoingOperation_ = false;
  operationsToRedo.clear();
  matchsToLoad.clear();
  doneOperationNumbers.clear();
  loadedMatchOperationsCounts.clear();
}

bool RemoteMatchReplayer::CheckExistsOperation(const wx::CreatureOperation* operation) const {
  if (!operation) return false;
  const int number = operation->operationNumber;
  return std::any_of(operationsToRedo.begin(), operationsToRedo.end(),
                     [number](const auto& queued) { return queued && queued->operationNumber == number; }) ||
         std::find(doneOperationNumbers.begin(), doneOperationNumbers.end(), number) != doneOperationNumbers.end();
}

bool RemoteMatchReplayer::CheckExistsMatchSaveData(const wx::MatchSaveData* matchSaveData) const {
  if (!matchSaveData) return false;
  const int count = matchSaveData->operationsCount;
  return FindMatchByOperationsCount(count) ||
         std::find(loadedMatchOperationsCounts.begin(), loadedMatchOperationsCounts.end(), count) !=
             loadedMatchOperationsCounts.end();
}

std::shared_ptr<wx::MatchSaveData> RemoteMatchReplayer::FindMatchByOperationsCount(int operationsCount) const {
  for (const auto& queued : matchsToLoad)
    if (queued && queued->operationsCount == operationsCount) return queued;
  return nullptr;
}

void RemoteMatchReplayer::MarkOperationAsDone(const std::shared_ptr<wx::CreatureOperation>& operation) {
  if (!operation) return;
  std::erase(operationsToRedo, operation);
  if (std::find(doneOperationNumbers.begin(), doneOperationNumbers.end(), operation->operationNumber) ==
      doneOperationNumbers.end())
    doneOperationNumbers.push_back(operation->operationNumber);
}

void RemoteMatchReplayer::MarkMatchAsLoaded(const std::shared_ptr<wx::MatchSaveData>& matchSaveData) {
  if (!matchSaveData) return;
  std::erase(matchsToLoad, matchSaveData);
  if (std::find(loadedMatchOperationsCounts.begin(), loadedMatchOperationsCounts.end(),
                matchSaveData->operationsCount) == loadedMatchOperationsCounts.end())
    loadedMatchOperationsCounts.push_back(matchSaveData->operationsCount);
}

void RemoteMatchReplayer::LogInfo() const {
  std::string operations;
  for (const auto& operation : operationsToRedo) operations += (operations.empty() ? "" : "\n") + operation->ToString();
  std::string matches;
  for (const auto& match : matchsToLoad) matches += (matches.empty() ? "" : "\n") + match->ToString();
  engine::Log::InfoFormat(this, "{0} operations to redo: {1}", operationsToRedo.size(), operations);
  engine::Log::InfoFormat(this, "{0} matchs to load: {1}", matchsToLoad.size(), matches);
  engine::Log::InfoFormat(this, "{0} done operations: {1}", doneOperationNumbers.size(),
                          NumbersText(doneOperationNumbers));
  engine::Log::InfoFormat(this, "{0} loaded matches: {1}", loadedMatchOperationsCounts.size(),
                          NumbersText(loadedMatchOperationsCounts));
}

engine::Routine RemoteMatchReplayer::Redo(std::shared_ptr<wx::CreatureOperation> operation) {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  engine::Ref<wx::Creature> creature = operation->creature;
  isRedoingOperation_ = true;
  engine::Log::InfoFormat(this, "Redo started at frame {0}: {1}", engine::Time().frameCount(), operation->ToString());
  const int countBefore = LocalCount(rounds);
  if (operation->operationType == OperationType::SkipRound) {
    creature->SkipRound();
    co_await engine::NextFrame();
  } else {
    if (!operation->elementIndexes.empty()) {
      if (wx::ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr) {
        board->ClearActiveButtons();
        for (int index : operation->elementIndexes) {
          if (board) board->AddActiveButtonAt(index);
          co_await engine::WaitForSeconds(kTilePause);
          board = creature ? creature->ElementsBoard() : nullptr;
        }
        co_await engine::WaitForSeconds(kTilePause);
        board = creature ? creature->ElementsBoard() : nullptr;
        if (board) board->ConsumeActiveButtons(operation, true);
      }
    }
    if (creature && operation->spellCastInfo) creature->CastSpell(operation->spellCastInfo);
    if (wx::CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr)
      turns->RemoveTurnsByPriority(1);
  }
  // A move that is never counted (a skip without turns left) must not hold the replay for ever.
  const float started = engine::Time().time();
  auto waiting = [&] {
    if (engine::Time().time() - started >= kRedoTimeOut) return false;
    wx::CreatureOperationDetector* detector = creature ? creature->OperationDetector() : nullptr;
    return (detector && detector->IsDoingOperation()) ||
           LocalCount(wx::VsGameRoundController::Instance()) <= countBefore;
  };
  while (waiting()) co_await engine::NextFrame();
  if (LocalCount(wx::VsGameRoundController::Instance()) <= countBefore)
    engine::Log::WarningFormat(this, "Redo was not counted within {0} s: {1}", kRedoTimeOut, operation->ToString());
  isRedoingOperation_ = false;
  engine::Log::InfoFormat(this, "Redo finished at frame {0}: {1}", engine::Time().frameCount(), operation->ToString());
}

void RemoteMatchReplayer::LoadSnapshots() {
  const int local = LocalCount(wx::VsGameRoundController::Instance());
  std::erase_if(matchsToLoad, [local](const auto& match) { return !match || match->operationsCount <= local; });
  if (matchsToLoad.empty()) return;
  engine::Log::InfoFormat(this, "Has {0} matchs to load after operations to redo is empty.", matchsToLoad.size());
  std::stable_sort(matchsToLoad.begin(), matchsToLoad.end(),
                   [](const auto& a, const auto& b) { return a->operationsCount < b->operationsCount; });
  std::shared_ptr<wx::MatchSaveData> newest = matchsToLoad.back();
  engine::Log::InfoFormat(this, "{0}: {1}", "matchWithMaxOperationsCount", newest->ToString());
  if (newest->operationsCount > local) {
    engine::Log::Info("Load matchWithMaxOperationsCount", this);
    Load(*newest);
  } else {
    engine::Log::Info("Don't need to load matchWithMaxOperationsCount", this);
  }
  engine::Log::Info("Mark all matchs as loaded", this);
  for (const auto& match : std::vector(matchsToLoad)) MarkMatchAsLoaded(match);
}

engine::Routine RemoteMatchReplayer::Replay() {
  engine::Ref<wx::VsGameRoundController> rounds = wx::VsGameRoundController::Instance();
  if (!rounds) co_return;
  while (rounds) {
    while (!operationsToRedo.empty()) {
      const int local = rounds->OperationsCount();
      std::erase_if(operationsToRedo,
                    [local](const auto& operation) { return !operation || operation->operationNumber <= local; });
      if (operationsToRedo.empty()) break;
      engine::Log::InfoFormat(this, "Try to redo {0} operations.", operationsToRedo.size());
      std::stable_sort(operationsToRedo.begin(), operationsToRedo.end(),
                       [](const auto& a, const auto& b) { return a->operationNumber < b->operationNumber; });
      std::shared_ptr<wx::CreatureOperation> operation = operationsToRedo.front();
      if (operation->IsValid() && operation->creature && operation->operationNumber == local + 1) {
        co_await StartRoutine(Redo(operation));
        if (!rounds) co_return;
      } else {
        engine::Log::InfoFormat(this, "{0} is not valid to redo.", operation->ToString());
      }
      MarkOperationAsDone(operation);
      if (std::shared_ptr<wx::MatchSaveData> match = FindMatchByOperationsCount(operation->operationNumber)) {
        engine::Log::Info("Load matchOnOperationEnded", this);
        Load(*match);
        MarkMatchAsLoaded(match);
      }
    }
    LoadSnapshots();
    co_await engine::NextFrame();
  }
}

}  // namespace online
