/*
 * Runs sign-in and sign-out for the product user, with one component per login type doing the
 * actual work. Login picks the component that matches loginType, numbers the attempt and starts a
 * timeout; the component obtains a credential or account, connects with it, and reports back with
 * that number. Both outcomes end in LoginCompleted, after Accepts has sorted out answers from
 * older attempts. Sign-out goes through the account first, if there is one, and then the product
 * user. Display names fall back to the one used in the last connect login.
 */
#include "online/login_manager.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/online_services.h"
#include "online/protocol/names.h"
#include "platform/signin/apple_sign_in_manager.h"
#include "platform/signin/cross_sign_in_controller.h"

namespace online {

namespace {
// Held per world, so each world has its own manager and its own remembered name.
const engine::PerWorld<engine::Ref<EosLoginManager>> instance;
const engine::PerWorld<std::string> lastDisplayName;
constexpr std::size_t kMaxDisplayNameLength = 32;
// ConnectLogin also compares against this text to choose the client call that takes no token.
constexpr const char* kDeviceIdCredential = "DeviceidAccessToken";
constexpr const char* kAppleCredential = "AppleIdToken";
constexpr const char* kAccountPortalCredential = "AccountPortal";

// The timeout does not cancel the request to the service. It fails the attempt it was started for,
// and an answer that still arrives later goes through Accepts like any other.
engine::Routine WaitLoginTimeOut(EosLoginManager* manager, float seconds, std::uint64_t attempt) {
  co_await engine::WaitForSeconds(seconds);
  manager->OnLoginFail("Login Time Out.", attempt);
}
}  // namespace

EosLoginManager* EosLoginManager::Instance() { return instance->get(); }

bool EosLoginManager::HasProductUser() {
  auto* client = OnlineServicesManager::Client();
  return client && client->HasUser();
}

std::string& EosLoginManager::LastConnectLoginDisplayName() { return *lastDisplayName; }

void EosLoginManager::Awake() {
  // The newcomer is kept and an earlier manager goes with its object.
  if (auto* earlier = Instance(); earlier && earlier != this) engine::Destroy(earlier->gameObject());
  *instance = this;
}

void EosLoginManager::OnDestroy() {
  // An earlier manager can be destroyed after its successor has registered, so it clears the entry
  // only while that entry is still its own.
  if (Instance() == this) *instance = nullptr;
}

std::vector<EosLoginManagerLoginComponent*> EosLoginManager::LoginComponents() const {
  return gameObject()->GetComponents<EosLoginManagerLoginComponent>();
}

// Each change of the flag stops the running timeout, and a start begins a new one with the current
// attempt_. Attempt_ therefore has to be raised before this is called with true.
void EosLoginManager::SetIsDoingLogin(bool doing) {
  if (doing == isDoingLogin_) return;
  isDoingLogin_ = doing;
  StopRoutine("WaitLoginTimeOut");
  if (doing) StartRoutine("WaitLoginTimeOut", WaitLoginTimeOut(this, static_cast<float>(loginTimeOut), attempt_));
}

void EosLoginManager::Login() {
  if (!OnlineServicesManager::Client()) {
    OnLoginFail("EOSManager instance is not found.");
    return;
  }
  if (!world().platform().internetReachable) {
    OnLoginFail("Internet not reachable.");
    return;
  }
  // A second call during a login raises no LoginCompleted of its own; the running attempt will
  // raise it.
  if (isDoingLogin_) {
    engine::Log::Warning("Is doing login. Please wait.", this);
    return;
  }
  EosLoginManagerLoginComponent* component = nullptr;
  // The first component of the wanted type wins if the object carries several.
  for (auto* candidate : LoginComponents())
    if (candidate->LoginType() == loginType) {
      component = candidate;
      break;
    }
  if (!component) {
    OnLoginFail(engine::Format("Login Type ({0}) is not supported.", engine::EnumToString(loginType)));
    return;
  }
  engine::Log::InfoFormat(this, "Login by {0} using component {1}", engine::EnumToString(loginType),
                          component->TypeName());
  // The number and the flag come before the component's Login, which reads the number through
  // CurrentAttempt and may fail before it returns. In the reverse order such a failure would be
  // reported first and the login then marked as running.
  ++attempt_;
  SetIsDoingLogin(true);
  LoginStarted.Invoke();
  component->Login();
}

// Zero passes as an answer without a number. For example, attempt 1 times out and attempt 2
// starts: an answer to 1 is now dropped, because accepting it would end attempt 2 and stop its
// timeout. Once attempt 2 has ended, a late answer to 1 is accepted.
bool EosLoginManager::Accepts(std::uint64_t attempt) const {
  if (attempt == 0 || attempt == attempt_) return true;
  // An older attempt's late answer: reported when nothing newer runs, ignored otherwise.
  if (isDoingLogin_) {
    engine::Log::WarningFormat(this, "Ignore the completion of login attempt {0}: attempt {1} is running.", attempt,
                               attempt_);
    return false;
  }
  return true;
}

void EosLoginManager::OnLoginSuccess(std::uint64_t attempt) {
  if (!Accepts(attempt)) return;
  // The flag is cleared before the event is raised, so a handler of LoginCompleted can start a new
  // login.
  SetIsDoingLogin(false);
  engine::Log::Info("OnLoginSuccess", this);
  LogInfo();
  LoginCompleted.Invoke(true, std::string());
}

void EosLoginManager::OnLoginFail(const std::string& errorMessage, std::uint64_t attempt) {
  if (!Accepts(attempt)) return;
  SetIsDoingLogin(false);
  // GetCurrentDisplayName falls back to this name, so it must not outlive a login that failed.
  LastConnectLoginDisplayName().clear();
  engine::Log::Info("OnLoginFail: " + errorMessage, this);
  LoginCompleted.Invoke(false, errorMessage);
}

void EosLoginManager::LogInfo() const {
  auto* client = OnlineServicesManager::Client();
  engine::Log::InfoFormat(this, "ProductUserId (PUID) = {0}, LocalUserId = {1}, DisplayName = {2}",
                          client ? client->UserId() : std::string(), client ? client->AccountId() : std::string(),
                          EosPlayerInfoManager::GetCurrentDisplayName());
  // A user who signed in without an account, such as by device id, has an empty account id and
  // gets the first log line alone.
  if (client && !client->AccountId().empty())
    engine::Log::InfoFormat(
        this, "Local user info (Epic Account): ID = {0}, DisplayName = {1}, NickName = {2}, Country = {3}",
        client->AccountId(), client->DisplayName(), std::string(), std::string());
}

// With an account signed in, the product user is signed out only after the account's sign-out has
// succeeded. If that fails, LogoutCompleted reports the failure and the product user stays signed
// in.
void EosLoginManager::Logout() {
  LogoutStarted.Invoke();
  auto* client = OnlineServicesManager::Client();
  if (client && !client->AccountId().empty()) {
    engine::Log::InfoFormat(this, "Log out local user: LocalUserId = {0}", client->AccountId());
    client->AccountLogout(
        [this](const Response& response) {
          engine::Log::InfoFormat(this, "Log out local user result: {0}", ResultName(response.result));
          if (response.result != OnlineResult::Success) {
            OnLogoutFail(engine::Format("Logout error: Result = {0}", ResultName(response.result)));
            return;
          }
          LogoutByClearConnectId();
        },
        this);
    return;
  }
  LogoutByClearConnectId();
}

void EosLoginManager::LogoutByClearConnectId() {
  auto* client = OnlineServicesManager::Client();
  // Signing out with nobody signed in is reported as a failure, not as a success with nothing to
  // do.
  if (!client || !client->HasUser()) {
    OnLogoutFail("No logged in user.");
    return;
  }
  engine::Log::InfoFormat(this, "{0}: PUID = {1}", "LogoutByClearConnectId", client->UserId());
  client->Logout(
      [this](const Response& response) {
        if (response.result == OnlineResult::Success)
          OnLogoutSuccess();
        else
          OnLogoutFail(engine::Format("Logout error: Result = {0}", ResultName(response.result)));
      },
      this);
}

// Sign-outs carry no attempt number, so each completion that arrives raises LogoutCompleted.
void EosLoginManager::OnLogoutSuccess() {
  engine::Log::Info("Logout success", this);
  LogoutCompleted.Invoke(true, std::string());
}

void EosLoginManager::OnLogoutFail(const std::string& errorMessage) {
  engine::Log::Info("Logout failed: message = " + errorMessage, this);
  LogoutCompleted.Invoke(false, errorMessage);
}

// Takes the manager on the component's own object rather than Instance(), so a component reports
// to the manager that started it even if another has since replaced that one.
EosLoginManager* EosLoginManagerLoginComponent::LoginManager() const {
  return gameObject()->GetComponent<EosLoginManager>();
}

// Read this when the login begins and carry the value through the callbacks. Reading it in a
// callback could give the number of a newer attempt and pass an old answer off as its own.
std::uint64_t EosLoginManagerLoginComponent::CurrentAttempt() const {
  auto* manager = LoginManager();
  return manager ? manager->CurrentAttempt() : 0;
}

void EosLoginManagerLoginComponent::ReportSuccess(std::uint64_t attempt) const {
  if (auto* manager = LoginManager()) manager->OnLoginSuccess(attempt);
}

void EosLoginManagerLoginComponent::ReportFail(const std::string& errorMessage, std::uint64_t attempt) const {
  if (auto* manager = LoginManager()) manager->OnLoginFail(errorMessage, attempt);
}

// The last step shared by device id and Apple logins: it settles the display name, remembers it
// and sends the credential. The result comes back through ConnectLoginCompleted.
void EosLoginManagerLoginByConnect::ConnectLogin(const std::string& credentialType, std::string displayName,
                                                 std::uint64_t attempt, const std::string& token) {
  engine::Log::InfoFormat(this, "Connect login: CredentialType = {0}, DisplayName = {1}", credentialType, displayName);
  if (displayName.empty()) {
    engine::Log::InfoFormat(this, "{0} is null. Use {1}: {2}", "displayName", "defaultDisplayName", defaultDisplayName);
    displayName = defaultDisplayName;
  }
  // A name has to stay below the limit of 32: one of 31 characters is kept, one of 32 or more is
  // cut to its first 31.
  if (CountCharacters(displayName) >= kMaxDisplayNameLength) {
    displayName = FirstCharacters(displayName, kMaxDisplayNameLength - 1);
    engine::Log::InfoFormat(this, "Trim {0} to {1}. Max Length = {2}", "displayName", displayName,
                            kMaxDisplayNameLength);
  }
  // Remembered before the service answers, so the success log and the handlers of LoginCompleted
  // can already read it; OnLoginFail clears it again.
  EosLoginManager::LastConnectLoginDisplayName() = displayName;
  auto* client = OnlineServicesManager::Client();
  if (!client) {
    ReportFail("Failed to get EOS Connect interface.", attempt);
    return;
  }
  auto done = [this, attempt](const Response& response) { ConnectLoginCompleted(*this, response, attempt); };
  if (credentialType == kDeviceIdCredential)
    client->Login(displayName, std::move(done), this);
  else
    client->LoginWithCredential(credentialType, token, displayName, std::move(done), this);
}

// Handles the connect answer for every login type. An invalid user means the credential was
// accepted but has no product user yet, so one is created from the continuance token of the same
// answer.
void ConnectLoginCompleted(EosLoginManagerLoginComponent& component, const Response& response, std::uint64_t attempt) {
  engine::Log::InfoFormat(&component, "{0}: Result = {1}", "ConnectLoginCallback", ResultName(response.result));
  if (response.result == OnlineResult::Success) {
    component.ReportSuccess(attempt);
    return;
  }
  auto* client = OnlineServicesManager::Client();
  // Without a client no user can be created, and the invalid user result is reported as an
  // ordinary failure at the end.
  if (response.result == OnlineResult::InvalidUser && client) {
    engine::Log::Info("Connect login result with invalid user. Create one.", &component);
    client->CreateUser(
        response.continuanceToken,
        [&component, attempt](const Response& created) {
          engine::Log::InfoFormat(&component, "Create connect user: Result = {0}", ResultName(created.result));
          // A created user counts as signed in, so success is reported without a second connect
          // login.
          if (created.result == OnlineResult::Success)
            component.ReportSuccess(attempt);
          else
            component.ReportFail("Failed to create connect user with continuance token.", attempt);
        },
        &component);
    return;
  }
  component.ReportFail(engine::Format("Connect login with token result = {0}", ResultName(response.result)), attempt);
}

// The cross sign-in name comes first, then the platform's user name, each only if its switch is
// on. An empty result is no error, as ConnectLogin then uses defaultDisplayName.
std::string EosLoginManagerLoginByDeviceId::DisplayName() const {
  if (displayNameFromCrossSignInEnabled)
    if (wx::CrossSignInCore* core = wx::CrossSignInController::ActiveCore()) {
      const wx::CrossSignInUserInfoData user = core->GetLocalUserInfo();
      // The editing tool's test account is nobody's: it is not published.
      if (!user.DisplayName.empty() && !wx::IsEditorTestAccount(user)) {
        engine::Log::InfoFormat(this, "Get display name from CrossSignIn core ({0}): {1}", core->ToString(),
                                user.DisplayName);
        return user.DisplayName;
      }
    }
  if (displayNameFromEnvUserNameEnabled) return world().platform().userName;
  return {};
}

void EosLoginManagerLoginByDeviceId::Login() {
  auto* client = OnlineServicesManager::Client();
  std::uint64_t attempt = CurrentAttempt();
  if (!client) {
    ReportFail("Failed to get EOS Connect interface.", attempt);
    return;
  }
  client->CreateDeviceId(
      world().platform().deviceModel,
      [this, attempt](const Response& response) {
        // A duplicate means this device already has its id from an earlier login, which serves
        // just as well, so the login goes on.
        if (response.result != OnlineResult::Success && response.result != OnlineResult::DuplicateNotAllowed) {
          ReportFail("Failed to create Device ID", attempt);
          return;
        }
        ConnectLogin(kDeviceIdCredential, DisplayName(), attempt);
      },
      this);
}

void EosLoginManagerLoginByAppleId::Login() {
  std::uint64_t attempt = CurrentAttempt();
  wx::AppleSignInManager* apple = wx::AppleSignInManager::Instance();
  if (!apple) {
    ReportFail("AppleSignInManager has no instance.", attempt);
    return;
  }
  // Drops the subscription of an earlier attempt that never completed. Otherwise one Apple
  // completion would run both handlers, the older one with its outdated number.
  apple->SignInCompleted.Remove(appleHandler_);
  appleHandler_ = apple->SignInCompleted.Add(
      [this, attempt](bool success, std::string errorMessage) {
        OnAppleSignInCompleted(success, errorMessage, attempt);
      },
      this);
  // Called after subscribing, so a completion raised during the call itself is not missed.
  apple->AutoLogin(true);
}

void EosLoginManagerLoginByAppleId::OnAppleSignInCompleted(bool success, const std::string& errorMessage,
                                                           std::uint64_t attempt) {
  wx::AppleSignInManager* apple = wx::AppleSignInManager::Instance();
  // The subscription serves a single completion; later Apple sign-ins that this component did not
  // ask for must not start a connect login.
  if (apple) apple->SignInCompleted.Remove(appleHandler_);
  if (!success || !apple) {
    ReportFail(errorMessage, attempt);
    return;
  }
  const std::string userId = *wx::AppleSignInManager::CacheUserIdSaver();
  std::string displayName;
  auto details = wx::AppleSignInManager::GetSavedUserDetailInfo(userId);
  // A missing name does not stop the login: the empty text is passed on and ConnectLogin puts the
  // default in its place.
  if (!details || details->fullName.empty()) {
    engine::Log::Info("Failed to get display name by userId (" + userId + ").", this);
  } else {
    displayName = details->fullName;
    engine::Log::Info("Get display name by userId (" + userId + ") from saved user detail info: " + displayName, this);
  }
  // Without a cached identity token an empty one is sent, and the outcome is then whatever the
  // connect login answers.
  ConnectLogin(kAppleCredential, displayName, attempt,
               wx::AppleSignInManager::CacheIdentityTokenSaver()->Value().value_or(std::string()));
}

namespace {
std::string LoginErrorText(EosLoginType type, OnlineResult result) {
  return engine::Format("Error logging in with {0}.\nResult code = {1}", engine::EnumToString(type),
                        ResultName(result));
}
}  // namespace

// Account logins take two stages: the account signs in first, then
// StartLoginWithLoginTypeAndTokenCallback connects the product user with it.
void EosLoginManagerLoginByAccountPortal::Login() {
  std::uint64_t attempt = CurrentAttempt();
  auto* client = OnlineServicesManager::Client();
  if (!client) {
    ReportFail("Failed to get EOS Connect interface.", attempt);
    return;
  }
  client->AccountLogin(
      kAccountPortalCredential, std::string(), std::string(),
      [this, attempt](const Response& response) { StartLoginWithLoginTypeAndTokenCallback(response, attempt); }, this);
}

void EosLoginManagerLoginByEosLoginManagerLoginByPersistentAuth::Login() {
  std::uint64_t attempt = CurrentAttempt();
  auto* client = OnlineServicesManager::Client();
  if (!client) {
    ReportFail("Failed to get EOS Connect interface.", attempt);
    return;
  }
  client->PersistentAccountLogin(
      [this, attempt](const Response& response) {
        engine::Log::InfoFormat(this, "{0}: Result code = {1}", "OnPersistentAuthLoginCallback",
                                ResultName(response.result));
        // Every failure ends here, so the shared callback below sees successes alone, and an
        // invalid user does not lead to account linking as it does for the account portal.
        if (response.result != OnlineResult::Success) {
          ReportFail(LoginErrorText(LoginType(), response.result), attempt);
          return;
        }
        StartLoginWithLoginTypeAndTokenCallback(response, attempt);
      },
      this);
}

// Sorts the account's answer: success goes on to the connect login, an external account without a
// link is linked first, and the remaining results become failure messages. Each path that starts a
// request or reports returns at once, so the report at the end runs just for what is left over.
void EosLoginManagerLoginByAuth::StartLoginWithLoginTypeAndTokenCallback(const Response& response,
                                                                         std::uint64_t attempt) {
  engine::Log::InfoFormat(this, "{0}: {1} result code = {2}", "StartLoginWithLoginTypeAndTokenCallback",
                          "loginCallbackInfo", ResultName(response.result));
  auto* client = OnlineServicesManager::Client();
  switch (response.result) {
    case OnlineResult::Success:
      ConnectLoginWithAccount(attempt);
      return;
    case OnlineResult::InvalidUser:
      // Linking needs the client, so without one this falls through to the general failure report.
      if (!client) break;
      engine::Log::Info("Trying account link with external account.", this);
      client->LinkAccount(
          response.continuanceToken,
          [this, attempt](const Response& linked) {
            if (linked.result == OnlineResult::Success) {
              // Linking signs in the account, not the product user, so the connect login still has
              // to follow.
              ConnectLoginWithAccount(attempt);
              return;
            }
            ReportFail(engine::Format("Error doing AuthLink with continuance token in.\nResult code = {0}",
                                      ResultName(linked.result)),
                       attempt);
          },
          this);
      return;
    // The address and code go into the failure message because the player has to enter them
    // elsewhere; this attempt ends here, and a new login is needed afterwards.
    case OnlineResult::AuthPinGrantCode:
      ReportFail(engine::Format("External account is not connected to an Epic Account. Use link below\nURL: "
                                "{0}\nCODE: {1}",
                                response.verificationUri, response.userCode),
                 attempt);
      return;
    case OnlineResult::AuthMFARequired:
      ReportFail("MFA Authentication is not supported", attempt);
      return;
    default:
      break;
  }
  ReportFail(LoginErrorText(LoginType(), response.result), attempt);
}

void EosLoginManagerLoginByAuth::ConnectLoginWithAccount(std::uint64_t attempt) {
  auto* client = OnlineServicesManager::Client();
  if (!client) {
    ReportFail("Failed to get EOS Connect interface.", attempt);
    return;
  }
  // The account id is taken from the client and not from an answer, so this may run only after an
  // account login or link has succeeded.
  client->LoginWithAccount(
      client->AccountId(),
      [this, attempt](const Response& response) { ConnectLoginCompleted(*this, response, attempt); }, this);
}

OnlineClient* EosPlayerInfoManager::UserInfoManager() { return OnlineServicesManager::Client(); }

// The account's name wins. Device id and Apple logins may have none, and then the name sent with
// the last connect login is used, which is empty after a failed login.
std::string EosPlayerInfoManager::GetCurrentDisplayName() {
  auto* client = UserInfoManager();
  if (client && !client->DisplayName().empty()) return client->DisplayName();
  return EosLoginManager::LastConnectLoginDisplayName();
}

// The answer is written to the log and nowhere else. Of several external accounts the first is
// shown in detail, and an empty list is logged as not found.
void EosPlayerInfoManager::QueryProductUserIdMappings() {
  auto* client = OnlineServicesManager::Client();
  if (!client) return;
  client->QueryProductUserIdMappings([](const Response& response) {
    engine::Log::InfoFormat("{0}: Result = {1}", "OnQueryProductUserIdMappingsCompleted", ResultName(response.result));
    if (response.result != OnlineResult::Success) return;
    const auto& accounts = response.externalAccounts;
    engine::Log::InfoFormat("External Account Count: {0}", accounts.size());
    engine::Log::InfoFormat("{0} result = {1}", "CopyProductUserInfo",
                            ResultName(accounts.empty() ? OnlineResult::NotFound : OnlineResult::Success));
    if (accounts.empty()) return;
    const ExternalAccount& account = accounts.front();
    engine::Log::InfoFormat("External Account: Type = {0}, DisplayName = {1}, ID = {2}, Last Login = {3}", account.type,
                            account.displayName, account.accountId, account.lastLoginTime);
  });
}

}  // namespace online
