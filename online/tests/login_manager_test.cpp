/*
 * Runs the login manager against an in-process service and a simulated platform that sets the user
 * name, the network state and the kind of build. The fixture turns every completion into a line of
 * text, and the tests compare the whole list, so a missing or doubled completion fails as well as
 * a wrong one. A sign-in takes several calls whose answers arrive with ticks, so a test starts it,
 * ticks and then checks. Later tests cover the agent and trigger components that pass the
 * manager's events on.
 */
#include "online/login_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/testing/fixture.h"
#include "online/in_process_service.h"
#include "online/login_listeners.h"
#include "online/online_services.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/haoyou_initializer.h"

namespace online {
namespace {

class LoginManagerTest : public engine::testing::EngineTest {
 protected:
  LoginManagerTest() {
    auto* object = Make("Online");
    services = object->AddComponent<OnlineServicesManager>();
    services->SetClient(std::make_unique<OnlineClient>(service.Connect(), "device-1"));
    manager = object->AddComponent<EosLoginManager>();
    deviceId = object->AddComponent<EosLoginManagerLoginByDeviceId>();
    manager->LoginCompleted.Add([this](bool success, std::string message) {
      // A success adds its message too, so the plain "success" the tests expect also means that
      // the message was empty.
      completions.push_back((success ? "success" : "fail: ") + message);
    });
    Tick();
  }
  // Earlier completions are dropped first, so the result belongs to this attempt alone. Ten ticks
  // are enough for the whole chain of calls when the service adds no latency; tests that set one
  // tick by themselves.
  std::vector<std::string> LoginAndSettle() {
    completions.clear();
    manager->Login();
    for (int i = 0; i < 10; ++i) Tick();
    return completions;
  }

  InProcessService service;
  OnlineServicesManager* services = nullptr;
  EosLoginManager* manager = nullptr;
  EosLoginManagerLoginByDeviceId* deviceId = nullptr;
  std::vector<std::string> completions;
};

// The limit of 32 is exclusive: 32 letters are cut to 31, while 31 letters pass unchanged. The
// spelling of the default name is part of what is checked.
TEST_F(LoginManagerTest, DisplayNamesAreCutBelowThirtyTwoAndEmptyOnesGetTheDefault) {
  struct Case {
    std::string name;
    std::string sent;
    bool trimmed;
  } cases[] = {
      {std::string(32, 'n'), std::string(31, 'n'), true},
      {std::string(31, 'n'), std::string(31, 'n'), false},
      {"", "Unkown", false},
  };
  // With the store name off and the system user name on, the name set in each case is the only
  // source left before the default.
  deviceId->displayNameFromCrossSignInEnabled = false;
  deviceId->SetDisplayNameFromUseEnvUserNameEnabled(true);
  for (const auto& c : cases) {
    world().platform().userName = c.name;
    // Otherwise the trim message of the first case would still be found in the second, where none
    // may appear.
    logs().Clear();
    ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"}) << c.name;
    EXPECT_EQ(EosLoginManager::LastConnectLoginDisplayName(), c.sent);
    EXPECT_EQ(services->client()->DisplayName(), c.sent);
    EXPECT_EQ(logs().Has(engine::LogType::Log, "Trim displayName to " + c.sent + ". Max Length = 32"), c.trimmed);
    EXPECT_EQ(logs().Has(engine::LogType::Log, "displayName is null. Use defaultDisplayName: Unkown"), c.name.empty());
    EXPECT_TRUE(logs().Has(engine::LogType::Log, "OnLoginSuccess"));
  }
  // The second and third sign-ins found the device id made by the first and went on.
  EXPECT_TRUE(EosLoginManager::HasProductUser());
}

TEST_F(LoginManagerTest, TheStoreNameComesFirstAndTheSystemUserNameOnlyWhenAllowed) {
  world().platform().userName = "alice";
  ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"});
  EXPECT_EQ(services->client()->DisplayName(), "Unkown") << "the system user name is not published by default";

  // A store build whose player the store remembers.
  world().platform().storeBuild = true;
  // The SDK is marked as ready and given its remembered user before AutoSignIn runs, so that the
  // sign-in has a player to find.
  wx::HaoYouInitializer::SetCurrentSdkState(wx::HaoYouInitializer::SdkStateType::Success);
  engine::HaoYouSdk::Current().SetCachedUser(engine::HaoYouUser{"store-1", "Xiao Ming", "token-1"});
  wx::CrossSignInController::ActiveCore()->AutoSignIn();
  ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"});
  EXPECT_EQ(services->client()->DisplayName(), "Xiao Ming");
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "Get display name from CrossSignIn core (CrossSignInHaoYouCore): Xiao Ming"));
}

TEST_F(LoginManagerTest, TheEditingToolsTestAccountIsNeverPublished) {
  world().platform().storeBuild = true;
  world().platform().isEditor = true;
  // Makes sure that the sign-in core really offers the test account. Without this, the default
  // name below could appear just because there was no name at all.
  ASSERT_EQ(wx::CrossSignInController::ActiveCore()->GetLocalUserInfo().DisplayName, wx::kEditorTestUserName);
  ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"});
  EXPECT_EQ(services->client()->DisplayName(), "Unkown");
}

// The three calls to Login end differently. The first stays open under the latency, the second is
// turned away with a warning and no completion, and the third finds no network and ends the
// running attempt with one failure.
TEST_F(LoginManagerTest, NoNetworkEndsEvenARunningSignIn) {
  service.SetLatency(1000);
  manager->Login();
  Tick();
  ASSERT_TRUE(manager->IsDoingLogin());
  manager->Login();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Is doing login. Please wait."));
  EXPECT_TRUE(completions.empty());
  world().platform().internetReachable = false;
  manager->Login();
  EXPECT_EQ(completions, std::vector<std::string>{"fail: Internet not reachable."});
  EXPECT_FALSE(manager->IsDoingLogin());
  EXPECT_EQ(EosLoginManager::LastConnectLoginDisplayName(), "");
}

TEST_F(LoginManagerTest, ASignInOverThirtySecondsTimesOutAndItsLateAnswerEndsNoNewerOne) {
  service.SetLatency(200);  // polls, one a frame: beyond 30 s of four frames a second
  service.InjectFailures(Operation::CreateDeviceId, 1, OnlineResult::UnexpectedError);
  manager->Login();
  // 29.5 s in steps of 0.25 s are 118 polls, so neither the time-out nor the answer is due yet.
  // One more second passes the 30 s limit at about 122 polls, still well short of 200.
  RunFor(29.5f, 0.25f);
  EXPECT_TRUE(completions.empty());
  RunFor(1.f, 0.25f);
  EXPECT_EQ(completions, std::vector<std::string>{"fail: Login Time Out."});
  EXPECT_FALSE(manager->IsDoingLogin());

  // A newer attempt runs when the old one's failure arrives: the failure does not end it.
  service.SetLatency(400);
  completions.clear();
  manager->Login();
  // The old answer is now past its 200 polls and has arrived as a failure, while the new attempt
  // has had 300 of its 400. That it is still running shows that the failure was not taken for its
  // own.
  for (int i = 0; i < 300; ++i) Tick();
  EXPECT_TRUE(manager->IsDoingLogin());
  EXPECT_TRUE(completions.empty());
  // The open call keeps its delay of 400 and is answered during these 200 ticks; the calls after
  // it come back without added latency.
  service.SetLatency(0);
  for (int i = 0; i < 200; ++i) Tick();
  EXPECT_EQ(completions, std::vector<std::string>{"success"});
}

TEST_F(LoginManagerTest, LogoutWithoutUserFailsAndWithOneSignsOut) {
  std::vector<std::string> outs;
  manager->LogoutCompleted.Add([&](bool success, std::string message) { outs.push_back(success ? "ok" : message); });
  // Nobody is signed in yet, so this fails with a message. The second Logout, after a sign-in,
  // gives the "ok" in the list below.
  manager->Logout();
  ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"});
  manager->Logout();
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(outs, (std::vector<std::string>{"No logged in user.", "ok"}));
  EXPECT_FALSE(EosLoginManager::HasProductUser());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Logout failed: message = No logged in user."));
}

TEST_F(LoginManagerTest, AnUnsupportedTypeOrNoServiceFailsByName) {
  manager->loginType = EosLoginType::AppleId;
  EXPECT_EQ(LoginAndSettle(), std::vector<std::string>{"fail: Login Type (AppleId) is not supported."});
  // With the manager kept but its client gone, Login still has to report a failure instead of
  // leaving the caller without a completion.
  services->SetClient(nullptr);
  manager->loginType = EosLoginType::DeviceId;
  EXPECT_EQ(LoginAndSettle(), std::vector<std::string>{"fail: EOSManager instance is not found."});
}

TEST_F(LoginManagerTest, TheAgentAndTheTriggerFollowTheSignedInState) {
  auto* object = Make("Menu");
  auto* agent = object->AddComponent<EosLoginManagerAgent>();
  std::vector<std::string> seen;
  agent->onLoginSuccess.Add([&] { seen.push_back("login"); });
  agent->onLoginFail.Add([&](std::string message) { seen.push_back("fail: " + message); });
  agent->onLogoutSuccess.Add([&] { seen.push_back("logout"); });
  auto* trigger = Make("Trigger")->AddComponent<EosLogInOutEventTrigger>();
  // Disabled while it is set up, so that the flag and both listeners are in place when
  // SetEnabled(true) raises the event for the current state.
  trigger->SetEnabled(false);
  trigger->invokeEventsWhenEnabled = true;
  trigger->onLoggedIn.Add([&] { seen.push_back("logged in"); });
  trigger->onLoggedOut.Add([&] { seen.push_back("logged out"); });
  trigger->SetEnabled(true);
  EXPECT_EQ(seen, std::vector<std::string>{"logged out"}) << "raised at once when enabled signed out";

  seen.clear();
  agent->Login();
  for (int i = 0; i < 10; ++i) Tick();
  agent->Logout();
  for (int i = 0; i < 10; ++i) Tick();
  world().platform().internetReachable = false;
  agent->Login();
  // The list also fixes the order: the agent's event comes before the trigger's. The failed login
  // at the end adds nothing from the trigger, because the signed-in state did not change.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"login", "logged in", "logout", "logged out", "fail: Internet not reachable."}));
}

TEST_F(LoginManagerTest, TheMappingsQueryLogsTheDeviceAccountOfTheSignedInUser) {
  auto* agent = Make("Menu")->AddComponent<EosLoginManagerAgent>();
  // Asked before any sign-in, the query still completes, with InvalidAuth. No account count may be
  // logged then, not even zero, since nothing was read.
  agent->QueryProductUserIdMappings();
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "OnQueryProductUserIdMappingsCompleted: Result = InvalidAuth"));
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "External Account Count: 0"));

  ASSERT_EQ(LoginAndSettle(), std::vector<std::string>{"success"});
  agent->QueryProductUserIdMappings();
  for (int i = 0; i < 5; ++i) Tick();
  // The id is given by the service, so the expected line has to be built from the client instead
  // of being written out.
  const std::string user = services->client()->UserId();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "OnQueryProductUserIdMappingsCompleted: Result = Success"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "External Account Count: 1"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "CopyProductUserInfo result = Success"));
  EXPECT_TRUE(logs().Has(
      engine::LogType::Log,
      "External Account: Type = DeviceidAccessToken, DisplayName = Unkown, ID = " + user + ", Last Login = -1"));
}

}  // namespace
}  // namespace online
