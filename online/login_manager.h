#pragma once
// Signing in to the online service: the one login manager, which hands the sign-in to the login
// component of the chosen type on its own object, keeps one sign-in at a time with a time-out, and
// reports start and end by events; the device-id login; the player's display name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"

namespace online {

struct Response;

enum class EosLoginType { DeviceId = 0, AccountPortal = 1, AppleId = 2, PersistentAuth = 3 };
ENGINE_NAMESPACE_ENUM_NAMES(EosLoginType, "EosLoginType", DeviceId, AccountPortal, AppleId, PersistentAuth)

class EosLoginManagerLoginComponent;

class EosLoginManager : public engine::Behaviour {
 public:
  static EosLoginManager* Instance();
  // Signed in: the online service has a product user for this game.
  static bool HasProductUser();
  // The display name sent with the last sign-in; emptied by every failed one.
  static std::string& LastConnectLoginDisplayName();

  engine::Event<> LoginStarted;
  engine::Event<> LogoutStarted;
  engine::Event<bool, std::string> LoginCompleted;
  engine::Event<bool, std::string> LogoutCompleted;

  EosLoginType loginType = EosLoginType::DeviceId;
  std::uint32_t loginTimeOut = 30;

  void Login();
  void Logout();
  // The two ends of a sign-in; `attempt` is the number Login gave the sign-in (0: the current one).
  void OnLoginSuccess(std::uint64_t attempt = 0);
  void OnLoginFail(const std::string& errorMessage, std::uint64_t attempt = 0);
  bool IsDoingLogin() const { return isDoingLogin_; }
  // The number of the sign-in running or last run.
  std::uint64_t CurrentAttempt() const { return attempt_; }
  std::vector<EosLoginManagerLoginComponent*> LoginComponents() const;
  void LogInfo() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetIsDoingLogin(bool doing);
  // Whether a completion of the attempt may end the sign-in (a late one of a timed-out attempt
  // does not end a newer one).
  bool Accepts(std::uint64_t attempt) const;
  void LogoutByClearConnectId();
  void OnLogoutSuccess();
  void OnLogoutFail(const std::string& errorMessage);

  bool isDoingLogin_ = false;
  std::uint64_t attempt_ = 0;
};

class EosLoginManagerLoginComponent : public engine::Behaviour {
 public:
  virtual EosLoginType LoginType() const = 0;
  virtual void Login() = 0;
  EosLoginManager* LoginManager() const;
  // Reports to the manager on this object, for the attempt that was running when the call began.
  void ReportSuccess(std::uint64_t attempt) const;
  void ReportFail(const std::string& errorMessage, std::uint64_t attempt) const;
  // The number of the manager's running sign-in (0 without a manager).
  std::uint64_t CurrentAttempt() const;
};

// Signs in to the service with an external credential and a display name.
class EosLoginManagerLoginByConnect : public EosLoginManagerLoginComponent {
 public:
  std::string defaultDisplayName = "Unkown";

 protected:
  // A token of a store credential; the device id needs none.
  void ConnectLogin(const std::string& credentialType, std::string displayName, std::uint64_t attempt,
                    const std::string& token = {});
};

// The service's answer to a sign-in, for every kind: creates the user when the credential has none.
void ConnectLoginCompleted(EosLoginManagerLoginComponent& component, const Response& response, std::uint64_t attempt);

class EosLoginManagerLoginByDeviceId : public EosLoginManagerLoginByConnect {
 public:
  bool displayNameFromCrossSignInEnabled = true;
  // The operating system's user name is published only when the player allows it.
  bool displayNameFromEnvUserNameEnabled = false;
  bool DisplayNameFromUseEnvUserNameEnabled() const { return displayNameFromEnvUserNameEnabled; }
  void SetDisplayNameFromUseEnvUserNameEnabled(bool enabled) { displayNameFromEnvUserNameEnabled = enabled; }

  EosLoginType LoginType() const override { return EosLoginType::DeviceId; }
  void Login() override;

 private:
  std::string DisplayName() const;
};

// Signs in with the Apple identity token of the platform's silent Apple sign-in.
class EosLoginManagerLoginByAppleId : public EosLoginManagerLoginByConnect {
 public:
  EosLoginType LoginType() const override { return EosLoginType::AppleId; }
  void Login() override;

 private:
  void OnAppleSignInCompleted(bool success, const std::string& errorMessage, std::uint64_t attempt);
  engine::HandlerId appleHandler_;
};

// Signs in to an account first, then to the service with that account.
class EosLoginManagerLoginByAuth : public EosLoginManagerLoginComponent {
 protected:
  // The account sign-in's answer, for both kinds of account sign-in.
  void StartLoginWithLoginTypeAndTokenCallback(const Response& response, std::uint64_t attempt);

 private:
  void ConnectLoginWithAccount(std::uint64_t attempt);
};

class EosLoginManagerLoginByAccountPortal : public EosLoginManagerLoginByAuth {
 public:
  EosLoginType LoginType() const override { return EosLoginType::AccountPortal; }
  void Login() override;
};

class EosLoginManagerLoginByEosLoginManagerLoginByPersistentAuth : public EosLoginManagerLoginByAuth {
 public:
  EosLoginType LoginType() const override { return EosLoginType::PersistentAuth; }
  void Login() override;
};

class OnlineClient;

class EosPlayerInfoManager {
 public:
  // Where the signed-in user's service display name is kept; none without a connection.
  static OnlineClient* UserInfoManager();
  // The service's display name of the signed-in user, else the one last sent with a sign-in.
  static std::string GetCurrentDisplayName();
  // Logs the external accounts the signed-in user is known by.
  static void QueryProductUserIdMappings();
};

}  // namespace online
