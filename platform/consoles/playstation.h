#pragma once
// The PlayStation and Switch services that scenes and code reach: the network toolkit (trophies,
// age restriction, the active user), the PS5 activity and event service, two console values as
// number behaviours, and the Switch's GPU clock. No console is present on this machine: the
// proxies keep their state and raise their events, their console calls do nothing, and the number
// behaviours give fixed values.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/singletons/global_singleton_behaviour.h"

namespace wx {

// The network toolkit. The newest proxy wins: a second one replaces the first, with a warning.
class PS4NPToolkitProxy : public engine::Behaviour {
 public:
  struct AgeRestrictionByCountry {
    std::string countryCode = "us";
    int age = 10;
  };

  int defaultAgeRestriction = 0;
  std::vector<AgeRestrictionByCountry> ageRestrictionByCountries;
  bool logInfo = false;

  static PS4NPToolkitProxy* Instance();
  // The console user id of the active user: -1 without a console.
  static int ActiveUserId() { return -1; }
  static bool InstanceLogInfo();
  static void UnlockTrophy(int trophyId);

  bool TrophyEnabled() const { return trophyEnabled_; }
  void SetTrophyEnabled(bool value) { trophyEnabled_ = value; }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool trophyEnabled_ = true;
};

class PSSinglePlayerEngager {
 public:
  static int ActiveUserId() { return -1; }
};

// The PS5 activity and event service, made on first use.
class PS5NetworkProxy : public GlobalSingletonBehaviour<PS5NetworkProxy> {
 public:
  using LaunchActivityGameIntentEventHandler = engine::Event<std::string>;
  enum class ActivityEndOutcome { Completed = 0, Failed = 1, Abandoned = 2 };
  enum class ActivityAvailabilityChangeMode { Full = 0, Delta = 1 };

  bool logInfo = false;

  // The console launched the game to start an activity (the current world's event).
  static LaunchActivityGameIntentEventHandler& LaunchActivityGameIntentNotified();
  // The last such activity's id, until cleared; none at start.
  static const std::optional<std::string>& LastLaunchActivityIntentActivityId();
  static void OnLaunchActivityIntentNotified(const std::string& activityId);
  static void ClearLastLaunchActivityIntentActivityId();

  bool UDSHasStarted() const { return udsHasStarted_; }
  void SetUDSHasStarted(bool value) { udsHasStarted_ = value; }

  PS5NetworkProxy();
  // Lets a scene stand in for the console's notice.
  void SimulateLaunchActivityIntent(const std::string& activityId) { OnLaunchActivityIntentNotified(activityId); }
  void PostEvent(const std::string& eventName);
  void PostStandardEventUnlockTrophy(int trophyId);
  void PostStandardEventUpdateTrophyProgress(int trophyId, int trophyProgress);
  void PostStandardEventActivityStart(const std::string& activityId);
  void PostStandardEventActivityEnd(const std::string& activityId, ActivityEndOutcome outcome);
  void PostStandardEventActivityTerminate();
  void PostStandardEventActivityResume(const std::string& activityId,
                                       const std::vector<std::string>& completedActivities,
                                       const std::vector<std::string>& inProgressActivities);
  void PostStandardEventActivityAvailabilityChange(ActivityAvailabilityChangeMode mode,
                                                   const std::vector<std::string>& availableActivities,
                                                   const std::vector<std::string>& unavailableActivities);

 private:
  bool udsHasStarted_ = false;
};

// For scenes: posts through the proxy, making it when none exists.
class PS5NetworkProxyAgent : public engine::Behaviour {
 public:
  PS5NetworkProxyAgent();
  void PostEvent(const std::string& eventName) { PS5NetworkProxy::Instance()->PostEvent(eventName); }
};

// A console system parameter as a read-only number: 1 for the enter-button assignment without a
// console, unless overridden.
class PS4SystemParamNumber : public NumberBehaviour {
 public:
  enum class ParamType { EnterButtonAssign = 0 };
  ParamType paramType = ParamType::EnterButtonAssign;
  bool overrideParam = false;
  float overrideParamValue = 0;

  float ValueAsFloat() override;
  void SetValueAsFloat(float /*value*/) override {}
  float MaxValueAsFloat() const override { return 1; }
  float MinValueAsFloat() const override { return 0; }
};

// The console's safe-area ratio as a read-only number: 1 without a console.
class PSSafeAreaRatioNumber : public NumberBehaviour {
 public:
  float ValueAsFloat() override { return 1; }
  void SetValueAsFloat(float /*value*/) override {}
  float MaxValueAsFloat() const override { return 1; }
  float MinValueAsFloat() const override { return 0; }
};

// Raises the Switch's GPU clock while enabled; nothing without the console.
class NsIncreaseGpuClock : public engine::Behaviour {
 public:
  bool revertGpuClockOnDisable = true;
};

}  // namespace wx
