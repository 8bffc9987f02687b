#pragma once
// The platform's social services as scenes reach them: the achievements and leaderboards screens,
// the completion of a social sign-in, score reports, and the conditions on them. This platform has
// none of the social services (Game Center, Google Play games, the mobile services kit): their
// operations log, fail or do nothing. The store's achievement panel is live.
#include <any>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "flow/switches/switch_condition.h"
#include "framework/numbers/number_behaviour.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

class SocialPlatformFunctions : public engine::Behaviour {
 public:
  // The compiler symbol that enables the engine's legacy social interface.
  static constexpr const char* kLegacySocialSymbol = "LEGACY_SOCIAL_ENABLED";
  static constexpr bool MobileServicesKitGameServicesEnabled = false;

  SocialPlatformFunctions();

  void ShowAchievementsUI();
  void ShowLeaderboardUI() {}
  void ShowGameCenterAchievementBanner(bool value);
  void GameCenterResetAllAchievements();
  static void LogWarningLegacySocialNotEnabled(const std::string& notWorkingMethodName);
};

class AuthenticateSocial : public engine::Behaviour {
 public:
  static constexpr const char* MessageAuthenticateCompleted = "social_authenticate_completed";

  engine::SceneEvent<void> onSuccess;
  engine::SceneEvent<void> onFail;
  bool socialEnableGameCenterAchievementBanner = true;
  bool logInfo = true;

  // A platform with a social service would start its sign-in here.
  void Start() override {}
  // Raises onSuccess or onFail, then broadcasts MessageAuthenticateCompleted with the outcome.
  void OnAuthCompleted(bool success);
};

class SocialLeaderboardReporter : public engine::Behaviour {
 public:
  std::string leaderboardId = "best_score";

  SocialLeaderboardReporter();

  void ReportScore(int score);
  void ReportScore(const engine::Ref<SavableIntAsset>& score) { ReportScore(SavableIntAsset::Get(score, 0)); }
  // The number's value to the nearest whole number, halves to the even one.
  void ReportScore(const engine::Ref<NumberBehaviour>& score);
};

// Whether the player is signed in to the platform's social service: only ever in the editor.
class SwitchConditionSocialAuth : public SwitchCondition {
 public:
  bool metConditionInEditor = true;

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override { return "用户已登陆游戏社交平台（GameCenter、GooglePlay）"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnAuthenticateCompeted(const std::any& data);
};

// Whether the mobile services kit is active: never.
class SwitchConditionMobileServicesKit : public SwitchCondition {
 public:
  bool negateResult = false;

  bool HasMetCondition() const override {
    return SocialPlatformFunctions::MobileServicesKitGameServicesEnabled != negateResult;
  }
  std::string ConditionDescription() const override {
    return std::string(negateResult ? "【未】" : "已") + "激活华为移动服务游戏功能";
  }
};

}  // namespace wx
