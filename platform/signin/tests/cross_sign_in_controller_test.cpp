/*
 * Exercises the sign-in controller as a screen uses it: a call goes in, and the controller's
 * events are recorded as strings in the order they arrive. The fixture gives the controller an
 * accepted agreement, while UseStore supplies a core, so each test can take away one of the two.
 * The scripted store SDK records the calls that reach it, which lets the tests tell a sign-in
 * refused by the controller from one refused by the core.
 */
#include "platform/signin/cross_sign_in_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/haoyou_sdk.h"
#include "engine/testing/fixture.h"
#include "platform/signin/haoyou_initializer.h"
#include "platform/signin/switch_condition_cross_sign_in_enabled.h"

namespace wx {
namespace {

using SdkStateType = HaoYouInitializer::SdkStateType;

class CrossSignInControllerTest : public engine::testing::EngineTest {
 protected:
  CrossSignInControllerTest() {
    agreement = world().resources().Create<SavableIntAsset>("agreement");
    agreement->saveLocation = SaveLocation::Runtime;
    // 1 counts as accepted and 0 as refused; the tests that need a refusal set 0 themselves.
    agreement->SetValue(1);
    controller = Make("Sign In")->AddComponent<CrossSignInController>();
    controller->agreementSaver = agreement;
    // All five listeners write into one list, so comparing it checks the order of the events and
    // the absence of others as well as their texts.
    controller->onSignInStarted.AddListener([this] { events.push_back("started"); });
    controller->onSuccess.AddListener([this] { events.push_back("success"); });
    controller->onFail.AddListener([this](std::string message) { events.push_back("fail: " + message); });
    controller->onFailForNotAcceptAgreement.AddListener([this] { events.push_back("no agreement"); });
    controller->onSignOutStarted.AddListener([this] { events.push_back("sign out"); });
  }
  // A build that ships through the store, its SDK ready.
  void UseStore() {
    // A store build is what makes ActiveCore() return the HaoYou core; without it the fixture has
    // no core at all.
    world().platform().storeBuild = true;
    HaoYouInitializer::SetCurrentSdkState(SdkStateType::Success);
  }

  SavableIntAsset* agreement = nullptr;
  CrossSignInController* controller = nullptr;
  std::vector<std::string> events;
};

TEST_F(CrossSignInControllerTest, WithoutACoreEverySignInFailsByNameAndNothingElseHappens) {
  EXPECT_EQ(CrossSignInController::ActiveCore(), nullptr);
  EXPECT_FALSE(Make("Switch")->AddComponent<SwitchConditionCrossSignInEnabled>()->HasMetCondition());
  controller->SignInBySdkPlatform();
  controller->AutoSignIn();
  controller->SignOut();
  // Three calls but two entries: the sign-out is silent without a core, and no "started" comes
  // before either failure.
  EXPECT_EQ(events, (std::vector<std::string>{"fail: 没有适用的登录功能模块", "fail: 没有适用的登录功能模块"}));
  EXPECT_FALSE(controller->IsSigningIn());
  EXPECT_FALSE(controller->GetLocalUserInfo().IsValid());
}

TEST_F(CrossSignInControllerTest, AnAgreementNotAcceptedOrNotThereStopsTheSignInBeforeTheCore) {
  UseStore();
  controller->logInfo = true;
  struct Case {
    const char* what;
    bool saver;
    int value;
  } cases[] = {{"refused", true, 0}, {"no saver", false, 0}};
  for (const Case& c : cases) {
    events.clear();
    agreement->SetValue(c.value);
    // Both branches are spelled out as Ref so that the conditional has a single type; the empty
    // Ref stands for a controller whose saver was not assigned.
    controller->agreementSaver = c.saver ? engine::Ref<SavableIntAsset>(agreement) : engine::Ref<SavableIntAsset>();
    controller->SignInBySdkPlatform();
    // The general failure comes first, with an empty message, and the event for the agreement
    // follows it; "started" is not raised.
    EXPECT_EQ(events, (std::vector<std::string>{"fail: ", "no agreement"})) << c.what;
  }
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Sign in failed: has not accepted agreement."));
  // Enabling the store core registers a user listener with the SDK, so an empty call list rules
  // out even that step.
  EXPECT_TRUE(engine::HaoYouSdk::Current().Calls().empty()) << "the core was never enabled";
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "Set HaoYou sdk user listener"));
}

TEST_F(CrossSignInControllerTest, AnAnswerInsideTheCallLeavesTheControllerIdleAfterItsStart) {
  UseStore();
  auto* flag = Make("Flag")->AddComponent<BoolBehaviour>();
  controller->syncIsSigningIn = flag;
  bool flagWhenStarted = false;
  // Reads the flag while the start event is being raised, since after the call it is already down
  // again.
  controller->onSignInStarted.AddListener([&] { flagWhenStarted = flag->Value(); });
  // The store core refuses this method inside the call. A controller that marked itself as signing
  // in only after calling the core would miss that answer and stay busy.
  controller->SignInByWechat();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "fail: 不支持此种登录方式"}));
  EXPECT_TRUE(flagWhenStarted);
  EXPECT_FALSE(controller->IsSigningIn());
  EXPECT_FALSE(flag->Value());
}

TEST_F(CrossSignInControllerTest, AfterADisableTheNextSignInEnablesTheCoreAgainAndListensOnce) {
  UseStore();
  // This first sign-in enables the core and subscribes to it, which gives the disable below
  // something to undo.
  controller->SignInByGuest();
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  events.clear();
  controller->SignInByQQ();
  // A subscription left over from before the disable would record the failure twice.
  EXPECT_EQ(events, (std::vector<std::string>{"started", "fail: 不支持此种登录方式"})) << "one subscription";
  EXPECT_EQ(engine::HaoYouSdk::Current().Calls(), std::vector<std::string>{"SetUserListener"})
      << "the store core's listener is set once, however often it is enabled";
}

TEST_F(CrossSignInControllerTest, ASecondSignInWhileOneRunsIsRefusedAndNotForwarded) {
  UseStore();
  // With a silent answer the login never ends, which keeps the first sign-in running for the calls
  // that follow.
  engine::HaoYouSdk::Current().Script(engine::HaoYouRequest::Login, engine::HaoYouAnswer::Silent());
  controller->SignInBySdkPlatform();
  controller->SignInBySdkPlatform();
  controller->AutoSignIn();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "fail: 正在登录，请稍候", "fail: 正在登录，请稍候"}));
  EXPECT_TRUE(controller->IsSigningIn()) << "the first sign-in still runs";
  std::vector<std::string> calls = engine::HaoYouSdk::Current().Calls();
  // One Login for two store sign-ins, and no GetCachedUser, which is what a forwarded AutoSignIn
  // would have asked for.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Login"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetCachedUser"), 0);
}

TEST_F(CrossSignInControllerTest, SignOutNeedsNoAgreementAndLeavesTheFlag) {
  UseStore();
  agreement->SetValue(0);
  controller->SignOut();
  EXPECT_EQ(events, std::vector<std::string>{"sign out"});
  // The listener call before Logout shows that a sign-out enables the core too, even when no
  // sign-in came first.
  EXPECT_EQ(engine::HaoYouSdk::Current().Calls(), (std::vector<std::string>{"SetUserListener", "Logout"}));
  EXPECT_TRUE(Make("Switch")->AddComponent<SwitchConditionCrossSignInEnabled>()->HasMetCondition());
}

TEST(CrossSignInUserInfoData, OnlyAnIdMakesAUserKnown) {
  EXPECT_FALSE(CrossSignInUserInfoData{}.IsValid());
  // The extra parentheses are needed: the macro would otherwise split its argument at the comma
  // inside the braces.
  EXPECT_FALSE((CrossSignInUserInfoData{"", "Xiao Ming"}.IsValid()));
  EXPECT_TRUE((CrossSignInUserInfoData{"7", ""}.IsValid()));
  EXPECT_EQ((CrossSignInUserInfoData{"7", "Xiao Ming"}.ToString()),
            "CrossSignInUserInfoData(UserId = 7, DisplayName = Xiao Ming)");
}

}  // namespace
}  // namespace wx
