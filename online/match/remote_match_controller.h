#pragma once
// Turns the duel of the online match scene into a match between two devices: decides host and
// guest, numbers the creatures alike on both, lets the host set the match up and publish it while
// the guest waits for it, publishes every local move ("OP") and the state after it ("MATCH"),
// hands the opponent's into the replayer, runs the replayer in the opponent's rounds only, fills
// the creatures' remote infos, and judges a match whose lobby broke up. Leaves the lobby when the
// scene ends.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "online/protocol/messages.h"

namespace wx {
class BattleGameConfigure;
class Creature;
class CreatureOperation;
class CreatureOperationDetector;
struct MatchSaveData;
class VsGameRoundController;
}  // namespace wx

namespace online {

class EosLobbyMemberAttributeSafeSetter;
class OnlineClient;
class RemoteMatchReplayer;
struct Lobby;

class EosRemoteMatchController : public engine::Behaviour {
 public:
  enum class StateType { Initialize = 0, Play = 1 };
  ENGINE_ENUM_NAMES(StateType, "EosRemoteMatchController.StateType", Initialize, Play)
  struct MatchCancelledConfigure {
    std::uint32_t minRoundsToWin = 2;
  };
  // Real seconds between the guest's looks at the lobby for the host's first snapshot.
  static constexpr float kGuestPollInterval = 0.5f;

  engine::Ref<wx::BattleGameConfigure> battleGameConfigure;
  MatchCancelledConfigure matchCancelledConfigure;
  engine::SceneEvent<void> onInitializeFailed;
  engine::SceneEvent<void> onMatchCancelledWithResult;
  engine::SceneEvent<void> onMatchCancelledWithoutResult;

  StateType CurrentStateType() const;
  wx::Creature* PcCreature() const;
  bool IsLobbyOwner() const;
  bool IsLobbyOwnerOnStart() const;
  bool IsReadyToRemotePlay() const;
  bool IsLoggedInAndInLobby() const;
  RemoteMatchReplayer* Replayer() const;
  bool IsPlayingMyRound() const;

  void SetCreatureIds();
  void SetupMatch();
  void SaveMatchToLobbyAttributes();
  void LoadOpponentSkin();
  void UpdateCreaturesRemoteInfos();
  void TryToCacheReplayData();
  void LogInfo() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static OnlineClient* Client();
  static const Lobby* CurrentLobby();
  engine::Routine StartRoutineBody();
  engine::Routine GuestWaitForMatchInitialization();
  void HandlePcOperationStarted(wx::CreatureOperationDetector* detector,
                                std::shared_ptr<wx::CreatureOperation> operation);
  void HandlePcOperationEnded(wx::CreatureOperationDetector* detector,
                              std::shared_ptr<wx::CreatureOperation> operation);
  void OnLobbyUpdated();
  // The match settled at the count: its state is kept for the replay's checks and, after a move
  // of this device, published.
  void OnOperationsSettled(wx::VsGameRoundController* rounds, int count);
  void PublishMatch(const wx::MatchSaveData& match);
  // Starts the write of the next move once the one before has been written.
  void WriteNextOperation();
  void CheckMatchFinish();
  void UpdateReplayer();
  bool ActsOnOwnOperation(const wx::CreatureOperation* operation) const;
  // Tells the service, once, that the match ended on this side without a result.
  void ReportNoResult();

  engine::Ref<EosLobbyMemberAttributeSafeSetter> operationAttributeSafeSetter;
  engine::Ref<EosLobbyMemberAttributeSafeSetter> matchAttributeSafeSetter;
  engine::Ref<wx::CreatureOperationDetector> watchedDetector_;
  engine::Ref<wx::VsGameRoundController> watchedRounds_;
  std::deque<Attribute> operationsToWrite_;
  // The number of the last move of this device that finished; -1 before one.
  int lastOwnOperation_ = -1;
  // Why the host's match was last refused, told once.
  std::string refusedSetup_;
  int lobbyListenerId_ = 0;
  // The break-up without a result has been announced; once per break-up.
  bool cancelledWithoutResult_ = false;
  bool reportedNoResult_ = false;
  // The match has been playing on this device.
  bool played_ = false;
  // What the scene's round controller last said, kept for the end of the scene, which may take
  // the round controller first: the rounds played and whether the match has its result.
  std::uint32_t roundsSeen_ = 0;
  bool resultSeen_ = false;
};

}  // namespace online
