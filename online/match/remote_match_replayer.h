#pragma once
// Plays the online opponent's moves on this device: redoes its published moves on its creature one
// at a time in the match's move order, pressing the same tiles with a pause between them, and loads
// its published snapshots so that the match stands as the opponent's did after a move. The remote
// match controller fills the queues and switches the replayer on in the opponent's rounds only.
#include <memory>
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
  // Game seconds a redo may take to be counted before the replay gives up on it.
  static constexpr float kRedoTimeOut = 10;

  std::vector<std::shared_ptr<wx::CreatureOperation>> operationsToRedo;
  std::vector<std::shared_ptr<wx::MatchSaveData>> matchsToLoad;
  std::vector<int> doneOperationNumbers;
  std::vector<int> loadedMatchOperationsCounts;

  bool IsRedoingOperation() const { return isRedoingOperation_; }

  void OnEnable() override;
  void OnDisable() override;

  void Clear();
  bool CheckExistsOperation(const wx::CreatureOperation* operation) const;
  bool CheckExistsMatchSaveData(const wx::MatchSaveData* matchSaveData) const;
  std::shared_ptr<wx::MatchSaveData> FindMatchByOperationsCount(int operationsCount) const;
  void MarkOperationAsDone(const std::shared_ptr<wx::CreatureOperation>& operation);
  void MarkMatchAsLoaded(const std::shared_ptr<wx::MatchSaveData>& matchSaveData);
  void LogInfo() const;

 private:
  engine::Routine Replay();
  engine::Routine Redo(std::shared_ptr<wx::CreatureOperation> operation);
  void LoadSnapshots();

  bool isRedoingOperation_ = false;
};

}  // namespace online
