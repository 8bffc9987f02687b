#pragma once
// Matchmaking: walks the signed-in user from no lobby to a full two-member lobby that no search
// finds any more, by random matchmaking, by creating a lobby under an invite code, or by joining
// one by its code.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"
#include "flow/conditions/switch_condition_value_in_list.h"
#include "online/protocol/messages.h"

namespace online {

class OnlineClient;

class EosJoinLobby : public engine::Behaviour {
 public:
  enum class StateType {
    Idle = 0,
    Search = 1,
    CreateLobby = 2,
    Wait = 3,
    LeaveToJoinTarget = 4,
    JoinTargetLobby = 5,
    PrepareLobbyToPlay = 6,
    LobbyReadyToPlay = 7,
  };
  ENGINE_ENUM_NAMES(StateType, "EosJoinLobby.StateType", Idle, Search, CreateLobby, Wait, LeaveToJoinTarget,
                    JoinTargetLobby, PrepareLobbyToPlay, LobbyReadyToPlay)
  enum class LogicType { JoinRandom = 0, CreateCustomized = 1, JoinCustomized = 2 };
  ENGINE_ENUM_NAMES(LogicType, "EosJoinLobby.LogicType", JoinRandom, CreateCustomized, JoinCustomized)

  static constexpr const char* SearchByBucketIdAttributeKey = "bucket";
  static constexpr const char* RandomLobbyBucketId = "random";

  std::uint32_t maxPlayers = 2;
  LogicType currentLogicType = LogicType::JoinRandom;
  float waitTimeForJoinRandom = 10;
  float waitTimeForJoinCustomized = 5;
  // Where the values of the member attributes come from; unset gives the defaults (skin 0,
  // wins 0, big score 0 with its warning).
  std::function<int()> playerSkinChoice;
  std::function<std::optional<std::int64_t>()> remoteVsStatsWins;
  // The season's big score; none while it cannot be known (0 is published, with a warning).
  std::function<std::optional<std::int64_t>()> seasonBigScore;
  engine::Event<std::string> onCustomizedLobbyBucketIdChanged;
  engine::Event<std::string> onErrorMessage;

  void JoinRandomLobby();
  void Cancel();
  void SetLogicTypeToJoinRandom() { currentLogicType = LogicType::JoinRandom; }
  void SetLogicTypeToCreateCustomized() { currentLogicType = LogicType::CreateCustomized; }
  void SetLogicTypeToJoinCustomized() { currentLogicType = LogicType::JoinCustomized; }
  const std::string& CustomizedLobbyBucketId() const { return customizedLobbyBucketId_; }
  void SetCustomizedLobbyBucketId(const std::string& code);
  StateType CurrentState() const { return currentState_; }
  LogicType CurrentLogicType() const { return currentLogicType; }
  std::string BucketIdForCurrentLogic() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  OnlineClient* Client() const;
  const Lobby* CurrentLobby() const;
  std::string LocalUserId() const;
  std::string CurrentLobbyText() const;
  void SetState(StateType state);
  // Whether a completion issued at state entry `entry` may act now; logs and refuses it otherwise.
  bool StillIssuing(std::uint64_t entry, const char* name) const;
  void OnError(const std::string& errorMessage);
  void Search();
  void OnSearchCompleted(const Response& response, std::uint64_t entry);
  void CreateMyLobby();
  void OnCreateMyLobbyCompleted(const Response& response, std::uint64_t entry);
  void OnLeaveLobbyToJoinCompleted(const Response& response, std::uint64_t entry);
  void JoinTarget();
  void OnJoinTargetLobbyCompleted(const Response& response, std::uint64_t entry);
  void LeaveLobby();
  void OnModifyLobbyToHideCompleted(const Response& response);
  void OnLobbyUpdated();
  void PrepareLobbyToPlay();
  void WriteMemberAttribute(const Attribute& attribute);

  std::string customizedLobbyBucketId_ = "123";
  StateType currentState_ = StateType::Idle;
  std::uint64_t stateEntry_ = 0;  // counts state changes, so a completion knows its state entry
  double waitOtherMemberStartTime_ = 0;
  // After a join that found its lobby gone, seconds before the search again.
  static constexpr float kRetryDelayMin = 0.5f;
  static constexpr float kRetryDelayMax = 3;
  // How long the wait lasts before the next search; none for a lobby of one's own code.
  float WaitTime() const;
  std::optional<Lobby> joinTargetSearchResult_;
  int listenerId_ = 0;
};

// Met while the matchmaking state is one of the listed states (Idle without a component).
class SwitchConditionEosJoinLobbyState : public wx::SwitchConditionValueInList<EosJoinLobby::StateType> {
 public:
  engine::Ref<EosJoinLobby> joinLobby;

  EosJoinLobby::StateType CurrentValue() const override;
  std::string ValueTypeName() const override { return "EosJoinLobby.CurrentState"; }
  void Update() override;

 private:
  EosJoinLobby::StateType lastState = EosJoinLobby::StateType::Idle;
};

// Met while the matchmaking logic is one of the listed logics (JoinRandom without a component).
class SwitchConditionEosJoinLogicType : public wx::SwitchConditionValueInList<EosJoinLobby::LogicType> {
 public:
  engine::Ref<EosJoinLobby> joinLobby;

  EosJoinLobby::LogicType CurrentValue() const override;
  std::string ValueTypeName() const override { return "EosJoinLobby逻辑类型"; }
  void Update() override;

 private:
  EosJoinLobby::LogicType lastLogic = EosJoinLobby::LogicType::JoinRandom;
};

}  // namespace online
