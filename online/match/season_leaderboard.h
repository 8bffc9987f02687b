#pragma once
// The seasonal leaderboard of random online matches: the latest season and its stat, the player's
// stat value and rank, the word on a finished match's result (from which the service alone counts
// the points), and a seeded field of made-up rivals among whom the player's record is ranked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "framework/singletons/global_nullable_singleton_behaviour.h"
#include "framework/values/random_range.h"
#include "online/protocol/messages.h"
#include "online/protocol/service_rules.h"

namespace online {

class EosLogInOutEventTrigger;

struct EosSeasonLeaderboardScoreCalculator {
  static constexpr std::int64_t BigScoreMultiplier = kBigScoreMultiplier;
  static std::int64_t GetBigScoreFromStatValue(std::int64_t statValue) { return BigScoreOfStat(statValue); }
  static std::int64_t GetSmallScoreFromStatValue(std::int64_t statValue) { return statValue % BigScoreMultiplier; }
  static std::int64_t CalculateWinEarnedStatValue(std::int64_t opponentBigScore) {
    return WinEarnedStatValue(opponentBigScore);
  }
};

class EosSeasonLeaderboardData {
 public:
  virtual ~EosSeasonLeaderboardData() = default;
  virtual std::int64_t InvalidValue() const = 0;
  virtual void OnRefresh() { value = InvalidValue(); }
  std::string id;
  std::int64_t value = 0;
  bool IdIsValid() const { return !id.empty(); }
  bool ValueIsValid() const { return value != InvalidValue(); }
  bool IsRefreshing() const { return isRefreshing_; }
  void SetIsRefreshing(bool refreshing);

 private:
  bool isRefreshing_ = false;
};

class EosSeasonLeaderboardStatData : public EosSeasonLeaderboardData {
 public:
  static constexpr std::int64_t Invalid = 0;
  EosSeasonLeaderboardStatData() { value = Invalid; }
  std::int64_t InvalidValue() const override { return Invalid; }
};

class EosSeasonLeaderboardRankData : public EosSeasonLeaderboardData {
 public:
  static constexpr std::int64_t Invalid = 2147483647;
  EosSeasonLeaderboardRankData() { value = Invalid; }
  std::int64_t InvalidValue() const override { return Invalid; }
  void OnRefresh() override {
    EosSeasonLeaderboardData::OnRefresh();
    records.clear();
  }
  std::vector<LeaderboardRecord> records;
};

class EosSeasonLeaderboardFakeRecordsGenerator : public engine::Behaviour {
 public:
  int recordsCount = 1000;
  std::string displayNameChars;
  wx::RandomRangeInt displayNameLengthRange{2, 5};
  wx::RandomRangeInt winCountRange{1, 30};
  int randomSeed = 0;

  // Made once, from the seed, leaving the game's random sequence as it was.
  const std::vector<LeaderboardRecord>& FakeRecords();
  // The made-up rivals added to the records, all sorted by score (highest first) and ranked.
  void AddFakeRecords(std::vector<LeaderboardRecord>& records);

 private:
  std::string DisplayName() const;
  std::vector<LeaderboardRecord> fakeRecords_;
  bool generated_ = false;
};

class EosSeasonLeaderboardManager : public wx::GlobalNullableSingletonBehaviour<EosSeasonLeaderboardManager> {
 public:
  bool isForbidden = false;
  bool fakeRecordsEnabled = true;
  engine::SceneEvent<void> onReady;
  engine::SceneEvent<void> onIngestStatSuccess;
  bool logInfo = false;

  bool IsForbidden() const { return isForbidden; }
  void SetIsForbidden(bool value) { isForbidden = value; }
  bool FakeRecordsEnabled() const { return fakeRecordsEnabled; }
  EosSeasonLeaderboardStatData& UserStat() { return userStat_; }
  EosSeasonLeaderboardRankData& UserRank() { return userRank_; }
  const EosSeasonLeaderboardStatData& UserStat() const { return userStat_; }
  const EosSeasonLeaderboardRankData& UserRank() const { return userRank_; }
  bool IsReady() const { return userStat_.IdIsValid() && userRank_.IdIsValid(); }

  void QueryLatestLeaderboard();
  void QueryCurrentUserStat();
  void QueryCurrentUserRank();
  // The big score the lobby publishes: none without a manager or while the stat is being read; 0
  // while forbidden.
  static std::optional<std::int64_t> BigScoreForLobby();
  // Gives the service the word on the scene's finished match; the service counts the points.
  void IngestStatByGameResult();

  void Start() override;
  void OnDestroy() override;

 private:
  void Info(const std::string& text) const;
  void OnLoggedIn();
  EosSeasonLeaderboardStatData userStat_;
  EosSeasonLeaderboardRankData userRank_;
  engine::Ref<EosLogInOutEventTrigger> trigger_;
};

class EosSeasonLeaderboardManagerAgent : public engine::Behaviour {
 public:
  void IngestStatByGameResult();
  void QueryCurrentUserStat();
  void QueryCurrentUserRank();
};

}  // namespace online
