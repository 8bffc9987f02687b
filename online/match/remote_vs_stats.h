#pragma once
// What the device keeps of its online matches: matches and wins per match type, a record per
// opponent met; and the two small pieces of the invite-code flow, the code generator and the
// condition that the typed code has the generator's length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_remote_info.h"
#include "engine/component.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "flow/switches/switch_condition.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/typed_events.h"
#include "online/lobby_attributes.h"
#include "persistence/values/savables_root.h"

namespace wx {
ENGINE_JSON_FIELDS(RemoteUserInfo, id, displayName);
class SavableRangedIntAsset;
}  // namespace wx

namespace online {

class EosJoinLobby;

struct RemoteVsOpponentStats {
  wx::RemoteUserInfo userInfo;
  int matchCount = 0;
  int wins = 0;
};
ENGINE_JSON_FIELDS(RemoteVsOpponentStats, userInfo, matchCount, wins);

struct RemoteVsOpponentStatsList {
  std::vector<RemoteVsOpponentStats> statsList;
};
ENGINE_JSON_FIELDS(RemoteVsOpponentStatsList, statsList);

class RemoteVsOpponentsStats : public engine::Asset {
 public:
  using Asset::Asset;
  int maxOpponentsCount = 100;

  // Saved under the asset's name + "_j_all".
  std::shared_ptr<RemoteVsOpponentStatsList> AllStats();
  std::vector<RemoteVsOpponentStats>& StatsList() { return AllStats()->statsList; }
  void SaveGameResult(bool win, const wx::RemoteUserInfo& opponentUserInfo);
  void LogInfo();

 private:
  wx::SavablesRoot& Saver();
  std::unique_ptr<wx::SavablesRoot> saver_;
};

class RemoteVsStats : public engine::Asset {
 public:
  using Asset::Asset;

  struct Stats {
    engine::Ref<wx::SavableRangedIntAsset> wins;
    engine::Ref<RemoteVsOpponentsStats> opponentsStats;
    int Wins() const;
    void SetWins(int value) const;
    int MatchCount() const;
    void SetMatchCount(int value) const;
    std::string ToString() const;
    bool operator==(const Stats&) const = default;
  };

  wx::SerializableEnumKeyDictionary<RemoteMatchType, Stats> statsByMatchType;

  const Stats* GetStatsByMatchType(RemoteMatchType matchType) const;
  // Counts the finished match of the scene's round controller for the current lobby's type.
  void UpdateStatsByGameResult();
};

class RemoteInviteCodeGenerator : public engine::Behaviour {
 public:
  std::uint32_t digitsCount = 5;
  wx::StringEvent onGenerated;
  bool logInfo = false;

  const std::string& InviteCode() const { return inviteCode_; }
  void Generate();

 private:
  std::string inviteCode_;
};

class SwitchConditionRemoteInviteCodeIsValid : public wx::SwitchCondition {
 public:
  engine::Ref<EosJoinLobby> eosJoinLobby;
  engine::Ref<RemoteInviteCodeGenerator> inviteCodeGenerator;
  bool hasMetBefore = false;

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override { return "EosJoinLobby输入的邀请码合法"; }
  void Update() override;
};

}  // namespace online
