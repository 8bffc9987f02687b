#pragma once
// The WeGame adapters of the desktop build on WeGame: the platform's start-up, achievements, its
// anti-addiction, leaderboard requests (one scene object per request, gone when it ends) and the
// leaderboard events. The platform is absent on this machine: every request ends at its object's
// start without success, once, after the call that made it has returned, and cleans up after
// itself.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/switches/switch_condition.h"
#include "framework/singletons/singleton_behaviour.h"

namespace wx {

// The platform's start-up with the game's application id on WeGame.
class RailManager : public engine::Behaviour {
 public:
  static constexpr std::uint32_t kGameRailId = 2001052;
  std::uint32_t railId = kGameRailId;
};

class WeGameAchievementProxy : public SingletonBehaviour<WeGameAchievementProxy> {
 public:
  // The platform's achievement data has been loaded.
  bool IsAchievementInitSuccess() const { return isAchievementInitSuccess_; }
  void SetIsAchievementInitSuccess(bool value) { isAchievementInitSuccess_ = value; }

  void UnlockAchievement(const std::string& /*id*/) {}
  void SetAchievementProgressPoints(const std::string& /*id*/, std::uint32_t /*progressPoints*/) {}
  bool HasAchieved(const std::string& /*id*/) const { return false; }
  void LocalClearAchievement(const std::string& /*id*/) {}
  void ResetPlayerAllAchievement() {}
  void AsyncStoreAchievement() {}

 private:
  bool isAchievementInitSuccess_ = false;
};

// Turns on the platform's anti-addiction; nothing without the platform.
class WeGameEnableAntiAddiction : public engine::Behaviour {};

// The component through which the platform's leaderboard events pass.
class WeGameLeaderboardEventsSender : public SingletonBehaviour<WeGameLeaderboardEventsSender> {};

// One leaderboard download, on a scene object of its own.
class WeGameLeaderboardScoresDownloader : public engine::Behaviour {
 public:
  enum class DownloadRequestTypes { AroundUser = 0, Global = 1, Freinds = 2 };
  // (downloader, success)
  using CompletedEventHandler = engine::Event<WeGameLeaderboardScoresDownloader*, bool>;

  // Raised once when the download ends.
  CompletedEventHandler Completed;
  std::string leaderboardName;
  int rangeStart = -4;
  int rangeEnd = 5;
  float timeOut = 10;
  DownloadRequestTypes downloadRequestType = DownloadRequestTypes::AroundUser;

  void Start() override;
  void Finish(bool success);
  void TimeOut();

 private:
  engine::RoutineHandle timeOutCall_;
  bool finished_ = false;
};

// One score upload, on a scene object of its own.
class WeGameLeaderboardScoreUploader : public engine::Behaviour {
 public:
  std::string leaderboardName;
  int score = 0;

  void Start() override;
};

class WeGameLeaderboardProxy {
 public:
  // A new downloader on an object of its own; it begins at its object's start, so a listener
  // added right after the call never misses the end.
  static WeGameLeaderboardScoresDownloader* DownloadLeaderboardScores(const std::string& leaderboardName,
                                                                      bool isAroundUser, int rankStart, int rankEnd);
  static WeGameLeaderboardScoreUploader* UploadToLeaderboard(const std::string& leaderboardName, int score);
};

// Met when the WeGame SDK is active, which it never is here.
class SwitchConditionWeGame : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return false; }
  std::string ConditionDescription() const override { return "激活了WeGame SDK"; }
};

}  // namespace wx
