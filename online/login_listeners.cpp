/*
 * Polls for a signed-in product user once per Update and turns each change into a hook, an event
 * or a changed switch condition. The agent passes button presses on to the login manager and
 * relays the one completion that follows to its own success or failure event. The lobby listener
 * forwards both hooks to the online client.
 */
#include "online/login_listeners.h"

#include "engine/log.h"
#include "online/online_services.h"

namespace online {

// Takes the present state as the starting point without calling a hook, so Update reports just the
// changes after enabling.
void EosLogInOutListener::HandleEnabled() { isLoggedIn = EosLoginManager::HasProductUser(); }

void EosLogInOutListener::Update() {
  bool now = EosLoginManager::HasProductUser();
  if (now == isLoggedIn) return;
  // Stored before the hooks run, so IsLoggedIn already gives the new state inside them.
  isLoggedIn = now;
  if (logInfo)
    engine::Log::InfoFormat(this, "Login state changed to {0} ({1})", now, now ? "OnLoggedIn" : "OnLoggedOut");
  if (now)
    OnLoggedIn();
  else
    OnLoggedOut();
}

// Calls the hook without waiting for the next poll and leaves isLoggedIn as the last poll set it.
void EosLogInOutListener::OnAuthLogout() {
  if (logInfo) engine::Log::Info("OnAuthLogout", this);
  OnLoggedOut();
}

void EosLogInOutEventTrigger::HandleEnabled() {
  // The base call comes first because the choice below reads the isLoggedIn it refreshes.
  EosLogInOutListener::HandleEnabled();
  if (!invokeEventsWhenEnabled) return;
  if (isLoggedIn)
    OnLoggedIn();
  else
    OnLoggedOut();
}

void SwitchConditionEosHasProductUser::Update() {
  bool now = EosLoginManager::HasProductUser();
  if (now == hasProductUserLastFrame) return;
  hasProductUserLastFrame = now;
  OnConditionChanged();
}

void AutoLogInOutEosLobbyManager::OnLoggedIn() {
  if (auto* lobbyManager = OnlineServicesManager::Client()) lobbyManager->OnLoggedIn();
}

void AutoLogInOutEosLobbyManager::OnLoggedOut() {
  if (auto* lobbyManager = OnlineServicesManager::Client()) lobbyManager->OnLoggedOut();
}

void EosLoginManagerAgent::SetLoginType(EosLoginType type) {
  if (auto* manager = EosLoginManager::Instance()) manager->loginType = type;
}

namespace {
// Passes the event's next raise on to the success or failure event, then stops listening.
void PassOnNext(engine::Event<bool, std::string>& completed, engine::HandlerId& handler, engine::Event<>& succeeded,
                engine::Event<std::string>& failed, const engine::Object* owner) {
  // The handler is captured by reference because its id is known only after Add returns, when the
  // lambda already exists.
  handler = completed.Add(
      [&completed, &handler, &succeeded, &failed](bool success, std::string errorMessage) {
        completed.Remove(handler);
        if (success)
          succeeded.Invoke();
        else
          failed.Invoke(errorMessage);
      },
      owner);
}
}  // namespace

void EosLoginManagerAgent::Login() {
  auto* manager = EosLoginManager::Instance();
  if (!manager) return;
  onLoginStarted.Invoke();
  // Listening starts before the call because Login can fail at once, for example without a
  // network, and raise LoginCompleted before it returns.
  PassOnNext(manager->LoginCompleted, loginHandler_, onLoginSuccess, onLoginFail, this);
  manager->Login();
}

void EosLoginManagerAgent::Logout() {
  auto* manager = EosLoginManager::Instance();
  if (!manager) return;
  // Subscribed first for the same reason: with nobody signed in, the failure is raised inside
  // Logout itself.
  PassOnNext(manager->LogoutCompleted, logoutHandler_, onLogoutSuccess, onLogoutFail, this);
  manager->Logout();
}

void EosLoginManagerAgent::LogInfo() const {
  if (auto* manager = EosLoginManager::Instance()) manager->LogInfo();
}

void EosLoginManagerAgent::QueryProductUserIdMappings() const {
  if (EosLoginManager::Instance()) EosPlayerInfoManager::QueryProductUserIdMappings();
}

}  // namespace online
