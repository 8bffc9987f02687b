/*
 * Runs a sign-in in two stages: a login reported by the shared LoginCompleted event, then an
 * anti-addiction check reported by its manager's VerifyCompleted. OnEnable has to connect the
 * login handler before a sign-in starts, or the login's answer does not reach this core. The
 * account waits in checkedUser_ while the check runs and moves to localUserInfo_ once it is let
 * in. A failure after the login has ended clears localUserInfo_ and goes out through
 * OnSignInCompleted.
 */
#include "platform/signin/cross_sign_in_taptap_core.h"

#include <functional>
#include <optional>

#include "engine/log.h"
#include "engine/platform/taptap_sdk.h"

namespace wx {

using CallbackCodeType = TaptapAntiAddictManager::CallbackCodeType;

void CrossSignInTaptapCore::OnEnable() {
  if (loginHandler_.Connected()) return;
  loginHandler_ =
      TaptapLoginManager::LoginCompleted().Connect(std::function<void(TaptapLoginManager*, bool, std::string)>(
          [this](TaptapLoginManager* manager, bool success, std::string message) {
            HandleTaptapLogInCompleted(manager, success, message);
          }));
}

// Drops the login connection alone: a check already running keeps its own and can still complete
// the sign-in.
void CrossSignInTaptapCore::OnDisable() { loginHandler_.Reset(); }

// Raises the failed completion itself, so callers just return on null and must not report a second
// time.
TaptapLoginManager* CrossSignInTaptapCore::LoginManagerOrFail() {
  TaptapLoginManager* manager = TaptapLoginManager::Instance();
  if (!manager) OnSignInCompleted(false, kNoLoginManagerMessage);
  return manager;
}

// The waiting flag can be set after the call because the manager posts its completion instead of
// raising it inside the call.
void CrossSignInTaptapCore::AutoSignIn() {
  TaptapLoginManager* manager = LoginManagerOrFail();
  if (!manager) return;
  // The account TapTap remembers signs in through LoginCompleted; without one nothing happens.
  if (manager->LoginWithCurrentAccount()) awaitingLogin_ = true;
}

void CrossSignInTaptapCore::SignInBySdkPlatform() {
  TaptapLoginManager* manager = LoginManagerOrFail();
  if (!manager) return;
  awaitingLogin_ = true;
  manager->LoginWithTapTap();
}

void CrossSignInTaptapCore::SignInByGuest() {
  TaptapLoginManager* manager = LoginManagerOrFail();
  if (!manager) return;
  awaitingLogin_ = true;
  manager->LoginAnonymously();
}

void CrossSignInTaptapCore::HandleTaptapLogInCompleted(TaptapLoginManager* /*loginManager*/, bool success,
                                                       const std::string& errorMessage) {
  // Cleared first, so that a listener reached through CompleteSignIn no longer sees a login
  // pending in IsAwaitingResult.
  awaitingLogin_ = false;
  if (logInfo) engine::Log::InfoFormat("Log in completed: success = {0}, errorMessage = {1}", success, errorMessage);
  CompleteSignIn(success, errorMessage);
}

// Each path raises OnSignInCompleted before returning, except the last, which starts the check and
// leaves the completion to HandleAntiAddictVerifyCompleted.
void CrossSignInTaptapCore::CompleteSignIn(bool success, const std::string& errorMessage) {
  if (!success) {
    localUserInfo_ = {};
    OnSignInCompleted(false, errorMessage);
    return;
  }
  TaptapAntiAddictManager* manager = TaptapAntiAddictManager::Instance();
  if (!manager) {
    if (TaptapClientSettings::Current().antiAddictionRequired) {
      // The check is mandatory here: without its manager nobody gets in.
      engine::Log::Warning("No instance of TaptapAntiAddictManager, and the anti-addiction check is mandatory.");
      localUserInfo_ = {};
      OnSignInCompleted(false, kNoAntiAddictManagerMessage);
      return;
    }
    if (logInfo)
      engine::Log::Info(
          "No instance of TaptapAntiAddictManager. Skip anti-addiction verification and complete sign-in.");
    const std::optional<engine::TapTapAccount> account = engine::TapTapSdk::Current().CurrentAccount();
    localUserInfo_ = account ? CrossSignInUserInfoData{account->userId, account->name} : CrossSignInUserInfoData{};
    OnSignInCompleted(true, errorMessage);
    return;
  }
  const std::optional<engine::TapTapAccount> account = engine::TapTapSdk::Current().CurrentAccount();
  if (!account || account->userId.empty()) {
    // A check under a made-up id would let anybody through as one shared player.
    engine::Log::Warning("User id is empty. Cannot start anti-addict without the account's id.");
    localUserInfo_ = {};
    OnSignInCompleted(false, kNoUserIdMessage);
    return;
  }
  // Held apart from localUserInfo_, so that GetLocalUserInfo does not return this account before
  // the check has let it in.
  checkedUser_ = {account->userId, account->name};
  if (logInfo) engine::Log::Info("Log in success and start anti-addict: id = " + account->userId);
  // Attached exactly once, however often sign-in runs.
  DetachVerifyHandler();
  // Connected before the check starts, so that its result finds a handler; the manager is kept for
  // IsAwaitingResult to ask.
  verifyManager_ = manager;
  verifyHandler_ = manager->VerifyCompleted.Connect(std::function<void(TaptapAntiAddictManager*, CallbackCodeType)>(
      [this](TaptapAntiAddictManager* from, CallbackCodeType code) { HandleAntiAddictVerifyCompleted(from, code); }));
  manager->StartAntiAddiction(account->userId);
}

void CrossSignInTaptapCore::DetachVerifyHandler() {
  verifyHandler_.Reset();
  verifyManager_ = {};
}

// Codes without a case give an empty text: LoginSuccess, but also AgeLimit and
// InvalidClientOrNetworkError, so an empty message does not mean success.
std::string CrossSignInTaptapCore::VerifyMessage(CallbackCodeType code) {
  switch (code) {
    case CallbackCodeType::Exited:
      return "防沉迷验证失败：退出账号";
    case CallbackCodeType::SwitchAccount:
      return "切换账号，需重新进行防沉迷验证";
    case CallbackCodeType::PeriodRestrict:
      return "未成年玩家当前无法进行游戏";
    case CallbackCodeType::DurationLimit:
      return "已超出游戏时长限制";
    case CallbackCodeType::RealNameStop:
      return "实名认证过程中断";
    default:
      return "";
  }
}

void CrossSignInTaptapCore::HandleAntiAddictVerifyCompleted(TaptapAntiAddictManager* /*antiAddictManager*/,
                                                            CallbackCodeType callbackCodeType) {
  if (logInfo) engine::Log::InfoFormat("Start anti-addict completed: callbackCode = {0}", callbackCodeType);
  // Detached before the completion is raised: a listener that starts another sign-in makes a new
  // connection, which a later detach would cut.
  DetachVerifyHandler();
  const bool success = callbackCodeType == CallbackCodeType::LoginSuccess;
  // LoginSuccess moves the checked account in, while a code such as PeriodRestrict leaves the
  // local user empty. This is settled before OnSignInCompleted, so listeners can read the new
  // user.
  localUserInfo_ = success ? checkedUser_ : CrossSignInUserInfoData{};
  checkedUser_ = {};
  OnSignInCompleted(success, VerifyMessage(callbackCodeType));
}

// Raises no completion. Without a login manager it returns before touching the local user or a
// running check.
void CrossSignInTaptapCore::SignOut() {
  TaptapLoginManager* manager = TaptapLoginManager::Instance();
  if (!manager) {
    engine::Log::Warning("No instance of TaptapLoginManager, cannot sign out.");
    return;
  }
  if (logInfo) engine::Log::Info("Sign out: log out and stop anti-addiction.");
  manager->Logout();
  if (TaptapAntiAddictManager* antiAddict = TaptapAntiAddictManager::Instance()) antiAddict->StopAntiAddiction();
  DetachVerifyHandler();
  localUserInfo_ = {};
}

CrossSignInUserInfoData CrossSignInTaptapCore::GetLocalUserInfo() { return localUserInfo_; }

// A pending login stops counting once its manager has gone, since the manager's callbacks then do
// nothing and no answer would come.
bool CrossSignInTaptapCore::IsAwaitingResult() const {
  if (awaitingLogin_ && TaptapLoginManager::Instance()) return true;
  return verifyManager_ && verifyManager_->CurrentState() == TaptapAntiAddictManager::StateType::Verifying;
}

}  // namespace wx
