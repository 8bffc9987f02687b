#pragma once
// Reports the medals' progress to the HaoYou store's achievements, and opens the store's
// achievement panel. The store answers on its own thread; the answers are only logged, and the
// ready flag they set is atomic.
#include <string>

#include "framework/singletons/global_nullable_singleton_behaviour.h"

namespace wx {

class HaoYouAchievementManager : public GlobalNullableSingletonBehaviour<HaoYouAchievementManager> {
 public:
  // The store's achievement service has been initialised.
  static bool IsReady();

  void Init(const std::string& gameId);
  // Sent whether or not the service is ready: the store's answer decides.
  void Increment(const std::string& achievementId, int step);
  void OpenAchievementPanel();
  // A plain line: "Achievement {0} failed: code = {1}, msg = {2}".
  static void LogOperationFailed(const std::string& operationName, int code, const std::string& message);

  void OnApplicationQuit() override;
};

}  // namespace wx
