#pragma once
// The sign-in back end of the TapTap builds: it signs in through the TapTap login manager, then
// runs the anti-addiction check, and reports success only when the check lets the player in.
// Where the build's settings make the check mandatory (TaptapClientSettings), a sign-in without an
// anti-addiction manager fails rather than skipping it; an account without an id never starts a
// check under a made-up id.
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "platform/signin/cross_sign_in_core.h"
#include "platform/signin/taptap_managers.h"

namespace wx {

class CrossSignInTaptapCore : public CrossSignInCore {
 public:
  static constexpr const char* kNoLoginManagerMessage = "未找到登录功能模块 (TaptapLoginManager)";
  static constexpr const char* kNoAntiAddictManagerMessage = "未找到防沉迷功能模块 (TaptapAntiAddictManager)";
  static constexpr const char* kNoUserIdMessage = "TapTap未返回有效账号";

  void OnEnable() override;
  void OnDisable() override;
  void AutoSignIn() override;
  void SignInByGuest() override;
  void SignInBySdkPlatform() override;
  void SignInByWechat() override { OnSignInCompletedWithUnsupportedSignInMethod("Wechat"); }
  void SignInByQQ() override { OnSignInCompletedWithUnsupportedSignInMethod("QQ"); }
  void SignInByApple() override { OnSignInCompletedWithUnsupportedSignInMethod("Apple Sign In"); }
  void SignOut() override;
  CrossSignInUserInfoData GetLocalUserInfo() override;
  std::string ToString() const override { return "CrossSignInTaptapCore"; }
  bool IsAwaitingResult() const override;

  // The message of a check's result code.
  static std::string VerifyMessage(TaptapAntiAddictManager::CallbackCodeType code);

  void HandleTaptapLogInCompleted(TaptapLoginManager* loginManager, bool success, const std::string& errorMessage);
  void HandleAntiAddictVerifyCompleted(TaptapAntiAddictManager* antiAddictManager,
                                       TaptapAntiAddictManager::CallbackCodeType callbackCodeType);

 private:
  // The login manager; without one the sign-in fails at once.
  TaptapLoginManager* LoginManagerOrFail();
  void CompleteSignIn(bool success, const std::string& errorMessage);
  void DetachVerifyHandler();

  CrossSignInUserInfoData localUserInfo_;
  // The account whose check runs; it becomes the local user when the check lets it in.
  CrossSignInUserInfoData checkedUser_;
  // Both registrations go with the core.
  engine::Connection loginHandler_;
  engine::Ref<TaptapAntiAddictManager> verifyManager_;
  engine::Connection verifyHandler_;
  bool awaitingLogin_ = false;
};

}  // namespace wx
