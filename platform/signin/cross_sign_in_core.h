#pragma once
// The sign-in back end of the platform the build runs on, and the interface it shares with the
// sign-in screens' controller. Exactly one core is active for the whole run
// (CrossSignInController::ActiveCore); it reports every finished attempt through SignInCompleted,
// on the game's thread only.
#include <string>

#include "engine/event.h"
#include "platform/signin/cross_sign_in_user_info_data.h"

namespace wx {

class ICrossSignIn {
 public:
  virtual ~ICrossSignIn() = default;
  virtual void AutoSignIn() = 0;
  virtual void SignInByGuest() = 0;
  virtual void SignInBySdkPlatform() = 0;
  virtual void SignInByWechat() = 0;
  virtual void SignInByQQ() = 0;
  virtual void SignInByApple() = 0;
  virtual void SignOut() = 0;
  virtual CrossSignInUserInfoData GetLocalUserInfo() = 0;
};

class CrossSignInCore : public ICrossSignIn {
 public:
  // (core, success, errorMessage); any number of listeners.
  using SignInCompletedEvent = engine::Event<CrossSignInCore*, bool, std::string>;

  SignInCompletedEvent SignInCompleted;
  bool logInfo = false;

  // Called by each controller as it begins to use the core; repeated calls are harmless.
  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;

  // The core's text form, as logs show it.
  virtual std::string ToString() const = 0;
  // An attempt was handed to the platform and its answer has not been raised yet. A core whose
  // answer was lost (the platform answered with nothing to carry the answer to the game's
  // thread) reports false again, so that the sign-in screens do not wait for ever.
  virtual bool IsAwaitingResult() const { return false; }

 protected:
  // Raises SignInCompleted(this, success, errorMessage).
  void OnSignInCompleted(bool success, const std::string& errorMessage) {
    SignInCompleted.Invoke(this, success, errorMessage);
  }
  // Warns "Doesn't support <method>" and fails with "不支持此种登录方式".
  void OnSignInCompletedWithUnsupportedSignInMethod(const std::string& signInMethod);
};

// The message of a sign-in method the core does not offer.
inline constexpr const char* kUnsupportedSignInMethodMessage = "不支持此种登录方式";

}  // namespace wx
