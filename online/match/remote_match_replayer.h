#pragma once
// Plays the online opponent's moves on this device: redoes its published moves on its creature one
// at a time in the match's move order, pressing the same tiles with a pause between them, and
// checks its published snapshots against the match its moves give here. The remote match
// controller fills the queues and switches the replayer on in the opponent's rounds only.
//
// The state after each move depends on the moves alone: a move is redone only once the match has
// settled after the one before (everything that one set going has ended), as the player's own
// moves wait for it, and the elements drawn come from sources both devices hold alike. So a
// snapshot is checked, never taken on the opponent's word: one whose count the match has reached
// is compared with the state this device kept when it settled at that count, and loaded only when
// it agrees with it (boards, hit points, turns, effects, the coming elements and the sources'
// random positions, the arena, the round and the count). One that disagrees is refused with a
// warning, and the match goes on from the moves.
//
// A move is judged when it is next, against the board as it then stands: one that the opponent
// could not have made there (not its creature's turn, tiles that do not form it, a cast other than
// the one its tiles form) is refused and changes nothing. A move or a snapshot ahead of the match
// is held until the moves before it are done, not dropped; one further ahead than a match of
// honest peers ever gets is refused.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace wx {
class CreatureOperation;
struct MatchSaveData;
}  // namespace wx

namespace online {

class RemoteMatchReplayer : public engine::Behaviour {
 public:
  static constexpr const char* kRoutineName = "RemoteMatchReplay";
  // Game seconds between the presses of a redone move's tiles.
  static constexpr float kTilePause = 0.2f;
  // How far beyond the local count a move or a snapshot is held.
  static constexpr int kMaxHeldAhead = 64;
  // The settled states kept for the snapshots that come after the match went on.
  static constexpr std::size_t kKeptStates = 16;

  std::vector<std::shared_ptr<wx::CreatureOperation>> operationsToRedo;
  std::vector<std::shared_ptr<wx::MatchSaveData>> matchsToLoad;
  std::vector<int> doneOperationNumbers;
  std::vector<int> loadedMatchOperationsCounts;

  bool IsRedoingOperation() const { return isRedoingOperation_; }

  // Starts the replay; stopping it keeps what is queued (a move held for its predecessor must not
  // be lost between the opponent's rounds).
  void OnEnable() override;
  void OnDisable() override;

  // Empties the queues and the kept states.
  void Clear();
  bool CheckExistsOperation(const wx::CreatureOperation* operation) const;
  bool CheckExistsMatchSaveData(const wx::MatchSaveData* matchSaveData) const;
  std::shared_ptr<wx::MatchSaveData> FindMatchByOperationsCount(int operationsCount) const;
  void MarkOperationAsDone(const std::shared_ptr<wx::CreatureOperation>& operation);
  void MarkMatchAsLoaded(const std::shared_ptr<wx::MatchSaveData>& matchSaveData);
  void LogInfo() const;

  // Queues a move or a snapshot of the opponent; false (with a warning) for one held too far
  // ahead of the local count, or already queued or done.
  bool QueueOperation(const std::shared_ptr<wx::CreatureOperation>& operation);
  bool QueueMatch(const std::shared_ptr<wx::MatchSaveData>& matchSaveData);

  // The state the match had when it settled at the snapshot's count (as the controller saves it
  // then, which the opponent's snapshots are checked against).
  void KeepSettledState(std::shared_ptr<const wx::MatchSaveData> state);
  const wx::MatchSaveData* SettledState(int operationsCount) const;
  // Why the peer's snapshot does not agree with the local state of its count: the first field
  // that differs; empty when they agree (the skins aside, which come from the lobby).
  static std::string WhyDisagrees(const wx::MatchSaveData& peer, const wx::MatchSaveData& local);

 private:
  engine::Routine Replay();
  engine::Routine Redo(std::shared_ptr<wx::CreatureOperation> operation);
  // Checks the queued snapshots the match has reached; loads the one of the local count when it
  // agrees and the match stands at it.
  void CheckSnapshots(int local, bool settled);
  // Why the move cannot be redone now, as its player could not have made it; empty when it can.
  std::string WhyNotPlayable(const wx::CreatureOperation& operation) const;

  bool isRedoingOperation_ = false;
  std::map<int, std::shared_ptr<const wx::MatchSaveData>> settledStates_;
};

}  // namespace online
