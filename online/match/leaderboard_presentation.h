#pragma once
// The season on screen: its name in the player's language, the player's stat and rank, and a page
// of records around the player. The components only read the season manager.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"
#include "engine/scene_event.h"
#include "framework/typed_events.h"
#include "localization/localized_text.h"
#include "online/protocol/messages.h"

namespace online {

class EosSeasonLeaderboardManager;

class EosSeasonLeaderboardTextUtilities : public engine::Asset {
 public:
  static constexpr const char* ResourcesFileName = "season_leaderboard_text_utils";
  static constexpr char LeaderboardKeywordSeperator = '_';
  static constexpr int LeaderboardKeywordYearIndex = 0;
  static constexpr int LeaderboardLocalizableKeywordsStartIndex = 2;

  using Asset::Asset;

  wx::LocalizedText defaultDisplayName{std::string("Guest")};
  std::vector<wx::LocalizedText> leaderboardWords;
  std::vector<std::string> leaderboardWordKeyToRemoveTexts{"leaderboard_word_", "_shared"};
  wx::LocalizedText leaderboardWordsSeperator{std::string(" ")};

  // The loaded asset; an empty one made when there is none.
  static EosSeasonLeaderboardTextUtilities* Instance();
  std::string LocalizeLeaderboardName(const std::string& leaderboardId);
  // The player's own name for its record, else "Me"; another record's name, else the default
  // name, else "Guest". Names from the service are shown cleaned and cut.
  std::string MakeDisplayNameNotEmpty(const std::string& displayName, bool isCurrentUserRecord) const;
  const std::map<std::string, const wx::LocalizedText*>& LeaderboardWordByKeywordsDict();

 private:
  std::map<std::string, const wx::LocalizedText*> words_;
  bool built_ = false;
};

class EosSeasonLeaderboardInfoSync : public engine::Behaviour {
 public:
  std::string overrideLeaderboardId;
  wx::BoolEvent isReady;
  wx::BoolEvent isForbidden;
  wx::StringEvent leaderboardName;
  wx::IntEvent stat;
  wx::BoolEvent statIsRefreshing;
  wx::BoolEvent rankIsRefreshing;
  wx::BoolEvent rankIsValid;
  wx::IntEvent rank;

  static EosSeasonLeaderboardManager* Manager();
  void SyncInfo();
  void SyncLocalizedInfo();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool rankIsRefreshingLastFrame_ = false;
  bool statIsRefreshingLastFrame_ = false;
  engine::HandlerId languageHandler_;
};

class EosSeasonLeaderboardRecordInfoSync : public engine::Behaviour {
 public:
  wx::StringEvent displayName;
  wx::IntEvent rank;
  wx::IntEvent score;
  wx::BoolEvent isCurrentUser;

  const LeaderboardRecord& Actor() const { return actor_; }
  void SetActor(const LeaderboardRecord& record);
  void SyncInfo();
  void OnEnable() override { SyncInfo(); }

 private:
  LeaderboardRecord actor_;
};

class EosSeasonLeaderboardRecordsSpawner : public engine::Behaviour {
 public:
  bool refreshRankWhenEnabled = false;
  float refreshRankCoolDownTime = 60;
  int displayUserPrevCount = 10;
  int maxCount = 50;
  engine::SceneEvent<void> onSpawn;

  int StartIndex() const { return startIndex_; }
  void SetStartIndex(int value) { startIndex_ = value < 0 ? 0 : value; }
  // The records shown by the last Spawn.
  const std::vector<LeaderboardRecord>& Shown() const { return shown_; }

  void DisplayUser();
  void DisplayTop();
  void PageUp();
  void PageDown();
  void Spawn();

  void OnEnable() override;

 private:
  engine::Routine PrepareAndDisplay();
  int startIndex_ = 0;
  double lastRefreshRankTime_ = -1000;
  std::vector<LeaderboardRecord> shown_;
};

}  // namespace online
