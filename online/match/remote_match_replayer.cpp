/*
 * Takes the opponent's moves and snapshots from two queues and applies them to the local match in
 * the order of their numbers. QueueOperation and QueueMatch admit what lies within a fixed reach
 * of the local count, and the Replay loop then drops moves already counted, checks snapshots and
 * starts Redo for the move numbered one above the count. Numbers that have been dealt with stay on
 * record, so a record delivered twice is turned away. A snapshot can be compared only at a count
 * for which KeepSettledState was called before.
 */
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
#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/board/elements_board.h"
#include "rules/spells/spell_cast_info.h"

namespace online {

namespace {

using OperationType = wx::CreatureOperation::OperationType;

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
  return text;
}

// Zero without a round controller, so moves 1 to 64 can already be queued before the match exists.
int LocalCount() {
  const wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  return rounds ? rounds->OperationsCount() : 0;
}

bool Holds(const std::vector<int>& numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The snapshot as two devices can compare it: creatures in id order, skins left out (each device
// takes them from the lobby).
engine::Json Comparable(wx::MatchSaveData match) {
  // The match is this function's own copy, so sorting it and blanking the skins leave the caller's
  // snapshot as it was.
  std::sort(match.creatureSaveDatas.begin(), match.creatureSaveDatas.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
  for (wx::CreatureSaveData& creature : match.creatureSaveDatas) creature.skinId = wx::CreatureSaveData::kNoSkinId;
  // The typed data becomes a generic tree, which FirstDifference can walk without knowing the
  // fields.
  engine::Result<engine::Json> json = engine::ParseJson(engine::ToJson(match));
  return json ? *json : engine::Json();
}

// The path of the first value that differs, with both values; empty when none does.
std::string FirstDifference(const engine::Json& peer, const engine::Json& local, const std::string& path) {
  // The local object decides what is compared: its fields are looked up in the peer's, and a field
  // that the peer alone has is not reported. At path "a[1]" the key "b" is reported as "a[1].b".
  if (peer.is_object() && local.is_object()) {
    for (const auto& [key, value] : local.items()) {
      const std::string at = path.empty() ? key : path + "." + key;
      if (!peer.contains(key)) return at + ": missing";
      if (std::string found = FirstDifference(peer.at(key), value, at); !found.empty()) return found;
    }
    return {};
  }
  // Only arrays of objects with equal lengths are entered element by element. Lists of plain
  // values, empty lists and lists of different lengths are compared whole below, and the message
  // then shows both, each cut to 120 bytes.
  if (peer.is_array() && local.is_array() && peer.size() == local.size() && !peer.empty() && peer.front().is_object()) {
    for (std::size_t i = 0; i < peer.size(); ++i)
      if (std::string found = FirstDifference(peer[i], local[i], engine::Format("{0}[{1}]", path, i)); !found.empty())
        return found;
    return {};
  }
  if (peer == local) return {};
  return engine::Format("{0}: {1} in the snapshot, {2} by the moves", path, engine::Dump(peer).substr(0, 120),
                        engine::Dump(local).substr(0, 120));
}

}  // namespace

void RemoteMatchReplayer::OnEnable() {
  engine::Log::Info("Start RemoteMatchReplay", this);
  // A loop still running under this name ends first, so that two loops do not redo the same move.
  StopRoutine(kRoutineName);
  StartRoutine(kRoutineName, Replay());
}

void RemoteMatchReplayer::OnDisable() {
  engine::Log::Info("RemoteMatchReplayer disabled; what is queued waits for the opponent's next round.", this);
  // Stopping the routines can cut a Redo in the middle, before it resets the flag itself. Its move
  // is still queued then, because Replay marks it only after Redo has returned: the next loop
  // drops it if it was counted, and otherwise redoes it from its first tile.
  isRedoingOperation_ = false;
  StopAllRoutines();
}

void RemoteMatchReplayer::Clear() {
  isRedoingOperation_ = false;
  operationsToRedo.clear();
  matchsToLoad.clear();
  // Left in place, a done number 1 would make QueueOperation turn away move 1 of a new match.
  doneOperationNumbers.clear();
  loadedMatchOperationsCounts.clear();
  settledStates_.clear();
}

// A move is known by its number alone: a second record numbered 7 counts as a repeat whatever it
// holds.
bool RemoteMatchReplayer::CheckExistsOperation(const wx::CreatureOperation* operation) const {
  if (!operation) return false;
  const int number = operation->operationNumber;
  return std::any_of(operationsToRedo.begin(), operationsToRedo.end(),
                     [number](const auto& queued) { return queued && queued->operationNumber == number; }) ||
         Holds(doneOperationNumbers, number);
}

bool RemoteMatchReplayer::CheckExistsMatchSaveData(const wx::MatchSaveData* matchSaveData) const {
  if (!matchSaveData) return false;
  const int count = matchSaveData->operationsCount;
  return FindMatchByOperationsCount(count) || Holds(loadedMatchOperationsCounts, count);
}

std::shared_ptr<wx::MatchSaveData> RemoteMatchReplayer::FindMatchByOperationsCount(int operationsCount) const {
  for (const auto& queued : matchsToLoad)
    if (queued && queued->operationsCount == operationsCount) return queued;
  return nullptr;
}

void RemoteMatchReplayer::MarkOperationAsDone(const std::shared_ptr<wx::CreatureOperation>& operation) {
  if (!operation) return;
  // The argument must not refer to an element of operationsToRedo itself, because the erase would
  // shift or destroy that element before its number is read below. Replay passes pointers of its
  // own.
  std::erase(operationsToRedo, operation);
  if (!Holds(doneOperationNumbers, operation->operationNumber))
    doneOperationNumbers.push_back(operation->operationNumber);
}

// "Loaded" here means dealt with: CheckSnapshots also passes refused snapshots and those it could
// not check, so that they are not looked at again or queued anew.
void RemoteMatchReplayer::MarkMatchAsLoaded(const std::shared_ptr<wx::MatchSaveData>& matchSaveData) {
  if (!matchSaveData) return;
  std::erase(matchsToLoad, matchSaveData);
  if (!Holds(loadedMatchOperationsCounts, matchSaveData->operationsCount))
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

bool RemoteMatchReplayer::QueueOperation(const std::shared_ptr<wx::CreatureOperation>& operation) {
  if (!operation || operation->operationNumber <= LocalCount() || CheckExistsOperation(operation.get())) return false;
  // With the match at 5, move 5 was turned away above as already made, 6 to 69 are held, and 70 is
  // refused because it is 65 ahead.
  if (operation->operationNumber - LocalCount() > kMaxHeldAhead) {
    engine::Log::WarningFormat(this, "Peer's operation refused: {0} is more than {1} moves ahead of the match ({2})",
                               operation->ToString(), kMaxHeldAhead, LocalCount());
    return false;
  }
  operationsToRedo.push_back(operation);
  return true;
}

bool RemoteMatchReplayer::QueueMatch(const std::shared_ptr<wx::MatchSaveData>& matchSaveData) {
  // One of the count the match stands at is checked at once; an older one, never.
  if (!matchSaveData || matchSaveData->operationsCount < LocalCount() || CheckExistsMatchSaveData(matchSaveData.get()))
    return false;
  if (matchSaveData->operationsCount - LocalCount() > kMaxHeldAhead) {
    engine::Log::WarningFormat(this,
                               "Peer's match refused: its count {0} is more than {1} moves ahead of the match ({2})",
                               matchSaveData->operationsCount, kMaxHeldAhead, LocalCount());
    return false;
  }
  matchsToLoad.push_back(matchSaveData);
  return true;
}

void RemoteMatchReplayer::KeepSettledState(std::shared_ptr<const wx::MatchSaveData> state) {
  if (!state) return;
  // A state saved again for the same count replaces the earlier one. The move happens in the
  // assignment, after the count has been read for the key. The map is ordered by count, so the
  // loop below drops the lowest: with 1 to 16 kept, adding 17 removes 1.
  settledStates_[state->operationsCount] = std::move(state);
  while (settledStates_.size() > kKeptStates) settledStates_.erase(settledStates_.begin());
}

// The pointer is borrowed from the map and ends when KeepSettledState drops that count or Clear
// runs.
const wx::MatchSaveData* RemoteMatchReplayer::SettledState(int operationsCount) const {
  const auto found = settledStates_.find(operationsCount);
  return found == settledStates_.end() ? nullptr : found->second.get();
}

std::string RemoteMatchReplayer::WhyDisagrees(const wx::MatchSaveData& peer, const wx::MatchSaveData& local) {
  return FirstDifference(Comparable(peer), Comparable(local), std::string());
}

void RemoteMatchReplayer::CheckSnapshots(int local, bool settled) {
  // The loop runs over a copy because MarkMatchAsLoaded erases from the queue.
  for (const std::shared_ptr<wx::MatchSaveData>& match : std::vector(matchsToLoad)) {
    const int count = match->operationsCount;
    if (count > local) continue;  // held until the match gets there
    const wx::MatchSaveData* kept = SettledState(count);
    if (!kept) {
      if (count == local) continue;  // the match has not settled at it yet
      engine::Log::InfoFormat(this, "The match went on past {0} before it settled there: nothing to check.", count);
    } else if (std::string why = WhyDisagrees(*match, *kept); !why.empty()) {
      engine::Log::WarningFormat(this, "Peer's match {0} refused: it disagrees with the match its moves give: {1}",
                                 count, why);
    } else if (count == local && settled) {
      engine::Log::Info("Load matchOnOperationEnded", this);
      match->Load();
    } else if (count == local) {
      continue;
    }
    // Refused, uncheckable and loaded snapshots all end here, and so does one that agrees but is
    // older than the match. With the match at 6, an agreeing snapshot of 4 is marked without Load,
    // which would take the match back to a count it has left.
    MarkMatchAsLoaded(match);
  }
}

std::string RemoteMatchReplayer::WhyNotPlayable(const wx::CreatureOperation& operation) const {
  wx::Creature* creature = operation.creature.get();
  if (!operation.IsValid() || !creature) return "its creature is not in the match";
  wx::CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour();
  if (!turns || !turns->CanDoOperation()) return engine::Format("{0} may not move now", creature->ToString());
  // A skipped round uses no tiles, so it passes before the board is asked for.
  if (operation.operationType == OperationType::SkipRound) return {};
  const wx::ElementsBoard* board = creature->ElementsBoard();
  if (!board) return engine::Format("{0} has no board", creature->ToString());
  // Redo later reads the record's spell without testing for null and relies on this check.
  if (operation.operationType == OperationType::SpellCast &&
      !(operation.spellCastInfo && operation.spellCastInfo->Spell()))
    return "it casts no spell";
  return board->WhyPlayerCannotMake(operation.operationType, operation.elementIndexes);
}

// Redoes one move and returns once the match has counted it or the move was refused. Replay marks
// the move as done in both cases, so a refused one is not tried again.
engine::Routine RemoteMatchReplayer::Redo(std::shared_ptr<wx::CreatureOperation> operation) {
  engine::Ref<wx::Creature> creature = operation->creature;
  isRedoingOperation_ = true;
  engine::Log::InfoFormat(this, "Redo started at frame {0}: {1}", engine::Time().frameCount(), operation->ToString());
  // Read before anything is pressed, because the wait at the end compares against it to see that
  // the move was counted.
  const int countBefore = LocalCount();
  const auto refuse = [this, &operation](const std::string& why) {
    engine::Log::WarningFormat(this, "{0} is not valid to redo: {1}", operation->ToString(), why);
    isRedoingOperation_ = false;
  };
  if (std::string why = WhyNotPlayable(*operation); !why.empty()) {
    refuse(why);
    co_return;
  }
  if (operation->operationType == OperationType::SkipRound) {
    creature->SkipRound();
  } else {
    wx::ElementsBoard* board = creature->ElementsBoard();
    // Tiles still pressed, for example by a Redo that was cut short, would otherwise become part
    // of this move.
    board->ClearActiveButtons();
    for (int index : operation->elementIndexes) {
      board->AddActiveButtonAt(index);
      // The pause follows each tile and comes once more before the move is made: three tiles take
      // 4 × 0.2 = 0.8 game seconds.
      co_await engine::WaitForSeconds(kTilePause);
      // The creature or its board may have gone during the pause, so the pointer from before it is
      // not used again.
      board = creature ? creature->ElementsBoard() : nullptr;
      if (!board) co_return refuse("its board is gone");
    }
    co_await engine::WaitForSeconds(kTilePause);
    board = creature ? creature->ElementsBoard() : nullptr;
    if (!board) co_return refuse("its board is gone");
    // The cast made is the one its tiles form: a record naming another spell is refused.
    if (operation->operationType == OperationType::SpellCast) {
      // Built from the board as it is now pressed, so the spell and its bonus power come from the
      // tiles and not from the record. Both must match.
      const wx::CreatureOperation formed(board);
      const wx::SpellCastInfo* cast = formed.spellCastInfo.get();
      if (!cast || cast->Spell() != operation->spellCastInfo->Spell() ||
          cast->bonusPower != operation->spellCastInfo->bonusPower) {
        // The refused tiles are released, so the board is not left with a half-made move.
        board->ClearActiveButtons();
        co_return refuse(engine::Format("its tiles cast {0}", cast ? cast->ToString() : std::string("nothing")));
      }
    }
    // Zero means that the board did not take the move. Any other cost is what the creature pays in
    // turns, and the creature is looked up again because the move has already acted on the match.
    const int cost = board->ConsumeActiveButtons(operation, false);
    if (cost == 0) co_return refuse("the board refused it");
    if (wx::CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr)
      turns->RemoveTurnsByPriority(cost);
  }
  // Counted once the move has finished, as the opponent's device counted it.
  while (creature && wx::VsGameRoundController::Instance() && LocalCount() <= countBefore) co_await engine::NextFrame();
  // The wait above also ends when the creature or the round controller is gone, so the flag does
  // not stay set for a move that was never counted.
  isRedoingOperation_ = false;
  engine::Log::InfoFormat(this, "Redo finished at frame {0}: {1}", engine::Time().frameCount(), operation->ToString());
}

engine::Routine RemoteMatchReplayer::Replay() {
  engine::Ref<wx::VsGameRoundController> rounds = wx::VsGameRoundController::Instance();
  if (!rounds) co_return;
  while (rounds) {
    const int local = rounds->OperationsCount();
    // Moves the match has already counted are dropped first, over a copy of the queue because
    // marking erases from it.
    for (const auto& operation : std::vector(operationsToRedo))
      if (!operation || operation->operationNumber <= local) MarkOperationAsDone(operation);
    // Both conditions are needed: the last settling must belong to the present count, and the
    // match must still be at rest. Otherwise the next move would start while the one before is
    // still taking effect.
    const bool settled = rounds->SettledOperationsCount() == local && rounds->Settled();
    CheckSnapshots(local, settled);
    const auto next = std::find_if(operationsToRedo.begin(), operationsToRedo.end(),
                                   [local](const auto& operation) { return operation->operationNumber == local + 1; });
    if (settled && next != operationsToRedo.end()) {
      // A copy of the pointer, because a move queued while Redo is waiting can reallocate the
      // vector and invalidate the iterator.
      const std::shared_ptr<wx::CreatureOperation> operation = *next;
      engine::Log::InfoFormat(this, "Try to redo {0} operations.", operationsToRedo.size());
      co_await StartRoutine(Redo(operation));
      if (!rounds) co_return;
      MarkOperationAsDone(operation);
      // The loop starts over without waiting a frame, so the new count is read and its snapshots
      // are looked at before another move begins.
      continue;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace online
