#pragma once
// Following the signed-in state: a base listener that turns changes of it into login and logout
// hooks, an event trigger on it, and the agent that scenes bind the login buttons to.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "flow/switches/switch_condition.h"
#include "framework/typed_events.h"
#include "online/login_manager.h"

namespace online {

class EosLogInOutListener : public engine::Behaviour {
 public:
  bool logInfo = false;
  bool IsLoggedIn() const { return isLoggedIn; }

  void OnEnable() override { HandleEnabled(); }
  void Update() override;
  // The service's sign-out notification, for scenes to pass on.
  void OnAuthLogout();

 protected:
  virtual void HandleEnabled();
  virtual void OnLoggedIn() = 0;
  virtual void OnLoggedOut() = 0;
  bool isLoggedIn = false;
};

class EosLogInOutEventTrigger : public EosLogInOutListener {
 public:
  bool invokeEventsWhenEnabled = false;
  engine::Event<> onLoggedIn;
  engine::Event<> onLoggedOut;

 protected:
  void HandleEnabled() override;
  void OnLoggedIn() override { onLoggedIn.Invoke(); }
  void OnLoggedOut() override { onLoggedOut.Invoke(); }
};

class EosLoginManagerAgent : public engine::Behaviour {
 public:
  engine::Event<> onLoginStarted;
  engine::Event<> onLoginSuccess;
  engine::Event<> onLogoutSuccess;
  engine::Event<std::string> onLoginFail;
  engine::Event<std::string> onLogoutFail;

  void SetLoginTypeToDeviceId() { SetLoginType(EosLoginType::DeviceId); }
  void SetLoginTypeToAccountPortal() { SetLoginType(EosLoginType::AccountPortal); }
  void SetLoginTypeToAppleId() { SetLoginType(EosLoginType::AppleId); }
  void SetLoginTypeToPersistentAuth() { SetLoginType(EosLoginType::PersistentAuth); }
  void Login();
  void Logout();
  void LogInfo() const;
  void QueryProductUserIdMappings() const;

 private:
  void SetLoginType(EosLoginType type);
  engine::HandlerId loginHandler_;
  engine::HandlerId logoutHandler_;
};

// Met while signed in (signed out when negated); announces each change of that state.
class SwitchConditionEosHasProductUser : public wx::SwitchCondition {
 public:
  bool negateResult = false;

  bool HasMetCondition() const override { return EosLoginManager::HasProductUser() != negateResult; }
  std::string ConditionDescription() const override { return negateResult ? "EOS用户未登录" : "EOS用户已登录"; }
  void OnEnable() override { hasProductUserLastFrame = EosLoginManager::HasProductUser(); }
  void Update() override;

 private:
  bool hasProductUserLastFrame = false;
};

// Hands the player's display name to the scene when it starts, and again on demand.
class EosPlayerInfoSync : public engine::Behaviour {
 public:
  wx::StringEvent displayName;

  void Start() override { SyncInfo(); }
  void SyncInfo() { displayName.Invoke(EosPlayerInfoManager::GetCurrentDisplayName()); }
};

// Keeps the lobby side of the connection in step with the user's sign-in state.
class AutoLogInOutEosLobbyManager : public EosLogInOutListener {
 protected:
  void OnLoggedIn() override;
  void OnLoggedOut() override;
};

}  // namespace online
