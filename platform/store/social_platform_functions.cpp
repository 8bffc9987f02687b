/*
 * Answers the scenes' social calls: the achievements screen goes to HaoYouAchievementManager, the
 * Game Center calls end in a warning, and scores end in the log. AuthenticateSocial and
 * SwitchConditionSocialAuth do not know each other's instances and meet on the Messenger: the
 * first broadcasts an outcome, and the second, while enabled, reports that its condition may have
 * changed.
 */
#include "platform/store/social_platform_functions.h"

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/world.h"
#include "framework/messaging/messenger.h"
#include "platform/store/haoyou_achievement_manager.h"

namespace wx {

SocialPlatformFunctions::SocialPlatformFunctions() {
  RegisterMessage("ShowAchievementsUI", &SocialPlatformFunctions::ShowAchievementsUI);
  RegisterMessage("ShowLeaderboardUI", &SocialPlatformFunctions::ShowLeaderboardUI);
  RegisterMessage("ShowGameCenterAchievementBanner", &SocialPlatformFunctions::ShowGameCenterAchievementBanner);
  RegisterMessage("GameCenterResetAllAchievements", &SocialPlatformFunctions::GameCenterResetAllAchievements);
}

void SocialPlatformFunctions::ShowAchievementsUI() {
  // Looked up on each call, so a manager created after this component is found too.
  if (HaoYouAchievementManager* manager = HaoYouAchievementManager::Instance()) {
    manager->OpenAchievementPanel();
    return;
  }
  engine::Log::Warning("ShowAchievementsUI failed: HaoYouAchievementManager has no instance.", this);
}

void SocialPlatformFunctions::ShowGameCenterAchievementBanner(bool /*value*/) {
  LogWarningLegacySocialNotEnabled("ShowGameCenterAchievementBanner");
}

void SocialPlatformFunctions::GameCenterResetAllAchievements() {
  LogWarningLegacySocialNotEnabled("GameCenterResetAllAchievements");
}

void SocialPlatformFunctions::LogWarningLegacySocialNotEnabled(const std::string& notWorkingMethodName) {
  engine::Log::Warning(notWorkingMethodName + " does nothing. Needs scripting define symbol: " + kLegacySocialSymbol);
}

void AuthenticateSocial::OnAuthCompleted(bool success) {
  if (success)
    onSuccess.Invoke();
  else
    onFail.Invoke();
  // Sent after the scene events, so their handlers come before the bus listeners.
  // DONT_REQUIRE_LISTENER makes a sign-in that nobody listens for a normal case.
  Messenger::Broadcast(MessageAuthenticateCompleted, std::any(success), MessengerMode::DONT_REQUIRE_LISTENER);
}

SocialLeaderboardReporter::SocialLeaderboardReporter() {
  // ReportScore is overloaded, and the cast picks the int version as the message's handler.
  RegisterMessage("ReportScore",
                  static_cast<void (SocialLeaderboardReporter::*)(int)>(&SocialLeaderboardReporter::ReportScore));
}

void SocialLeaderboardReporter::ReportScore(int score) {
  engine::Log::InfoFormat(this, "Reporting score {0} on leaderboard {1}", score, leaderboardId);
}

void SocialLeaderboardReporter::ReportScore(const engine::Ref<NumberBehaviour>& score) {
  // An unset number is reported as 0. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
  // 4.
  const float value = score ? score->ValueAsFloat() : 0.f;
  ReportScore(engine::Mathf::RoundToInt(value));
}

// The sign-in outcome plays no part: in the editor the field decides, elsewhere the result is
// false.
bool SwitchConditionSocialAuth::HasMetCondition() const { return world().platform().isEditor && metConditionInEditor; }

void SwitchConditionSocialAuth::OnEnable() {
  Messenger::AddListener(AuthenticateSocial::MessageAuthenticateCompleted, this,
                         &SwitchConditionSocialAuth::OnAuthenticateCompeted);
}

// Must name the same message and method as OnEnable, or the listener would stay registered while
// the component is disabled.
void SwitchConditionSocialAuth::OnDisable() {
  Messenger::RemoveListener(AuthenticateSocial::MessageAuthenticateCompleted, this,
                            &SwitchConditionSocialAuth::OnAuthenticateCompeted);
}

// The outcome is not read, so a failed sign-in raises a change just as a successful one does.
void SwitchConditionSocialAuth::OnAuthenticateCompeted(const std::any& /*data*/) { OnConditionChanged(); }

}  // namespace wx
