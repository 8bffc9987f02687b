#include "online/login_listeners.h"

#include "engine/log.h"

namespace online {

void EosLogInOutListener::HandleEnabled() { isLoggedIn = EosLoginManager::HasProductUser(); }

void EosLogInOutListener::Update() {
  bool now = EosLoginManager::HasProductUser();
  if (now == isLoggedIn) return;
  isLoggedIn = now;
  if (logInfo)
    engine::Log::InfoFormat(this, "Login state changed to {0} ({1})", now, now ? "OnLoggedIn" : "OnLoggedOut");
  if (now)
    OnLoggedIn();
  else
    OnLoggedOut();
}

void EosLogInOutListener::OnAuthLogout() {
  if (logInfo) engine::Log::Info("OnAuthLogout", this);
  OnLoggedOut();
}

void EosLogInOutEventTrigger::HandleEnabled() {
  EosLogInOutListener::HandleEnabled();
  if (!invokeEventsWhenEnabled) return;
  if (isLoggedIn)
    OnLoggedIn();
  else
    OnLoggedOut();
}

void EosLoginManagerAgent::SetLoginType(EosLoginType type) {
  if (auto* manager = EosLoginManager::Instance()) manager->loginType = type;
}

void EosLoginManagerAgent::Login() {
  auto* manager = EosLoginManager::Instance();
  if (!manager) return;
  onLoginStarted.Invoke();
  loginHandler_ = manager->LoginCompleted.Add(
      [this, manager](bool success, std::string errorMessage) {
        manager->LoginCompleted.Remove(loginHandler_);
        if (success)
          onLoginSuccess.Invoke();
        else
          onLoginFail.Invoke(errorMessage);
      },
      this);
  manager->Login();
}

void EosLoginManagerAgent::Logout() {
  auto* manager = EosLoginManager::Instance();
  if (!manager) return;
  logoutHandler_ = manager->LogoutCompleted.Add(
      [this, manager](bool success, std::string errorMessage) {
        manager->LogoutCompleted.Remove(logoutHandler_);
        if (success)
          onLogoutSuccess.Invoke();
        else
          onLogoutFail.Invoke(errorMessage);
      },
      this);
  manager->Logout();
}

void EosLoginManagerAgent::LogInfo() const {
  if (auto* manager = EosLoginManager::Instance()) manager->LogInfo();
}

}  // namespace online
