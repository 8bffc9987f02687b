/*
 * Tests the HaoYou core and its initializer against a scripted store SDK that answers on a thread
 * of its own. A login result travels from that thread into a queue and comes out as
 * SignInCompleted in a later frame, so the tests hold and release the callbacks, wait for the SDK
 * to go idle and then Tick. StartStore has to run before a login can reach the store, and OnEnable
 * registers the user listener. Refusals known at once, and the editor's test account, complete
 * inside the call with no frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/haoyou_sdk.h"
#include "engine/testing/fixture.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/cross_sign_in_haoyou_core.h"
#include "platform/signin/haoyou_initializer.h"
#include "platform/store/haoyou_achievement_manager.h"

namespace wx {
namespace {

using engine::HaoYouAnswer;
using engine::HaoYouRequest;
using engine::HaoYouUser;
using SdkStateType = HaoYouInitializer::SdkStateType;

class HaoYouSignInTest : public engine::testing::EngineTest {
 protected:
  HaoYouSignInTest() {
    // Set before ActiveCore() is asked, since the core is picked by the platform's settings; with
    // another core the cast would give null and the lines below could not run.
    world().platform().storeBuild = true;
    core = dynamic_cast<CrossSignInHaoYouCore*>(CrossSignInController::ActiveCore());
    core->SignInCompleted.Add([this](CrossSignInCore* from, bool success, std::string message) {
      EXPECT_EQ(from, core);
      // Checked on every completion in every test of this fixture, so a result raised straight
      // from the store's callback fails wherever it happens.
      EXPECT_EQ(std::this_thread::get_id(), gameThread) << "raised on the game's thread only";
      completions.push_back((success ? "success: " : "fail: ") + message);
    });
  }
  engine::HaoYouSdk& sdk() { return engine::HaoYouSdk::Current(); }
  // The store's initialisation answered, then one frame.
  void StartStore(HaoYouAnswer answer = HaoYouAnswer::Succeed()) {
    // The answer is scripted before the initializer exists, so that it is waiting when InitLogin
    // is called.
    sdk().Script(HaoYouRequest::InitLogin, std::move(answer));
    initializer = Make("HaoYou")->AddComponent<HaoYouInitializer>();
    // The fields may be set after AddComponent because the initializer starts in the Tick below;
    // the recorded call "InitLogin(game-7, 0)" carries this id.
    initializer->gameId = "game-7";
    initializer->achievementManager = Make("Achievements")->AddComponent<HaoYouAchievementManager>();
    Tick();
    // Waits until the store's thread has nothing left to do, so the SDK state is settled on
    // return. With callbacks held it returns as well, and the state is then still Initializing.
    sdk().WaitIdle();
  }
  int Count(const std::string& objectName) {
    int count = 0;
    for (engine::GameObject* object : world().gameObjects())
      if (engine::IsAlive(object) && object->name() == objectName) ++count;
    return count;
  }

  // The default initializer runs before the constructor's body, on the thread that runs the test,
  // so the listener added there can rely on it.
  const std::thread::id gameThread = std::this_thread::get_id();
  CrossSignInHaoYouCore* core = nullptr;
  // Null until StartStore has run; a second StartStore replaces it.
  HaoYouInitializer* initializer = nullptr;
  std::vector<std::string> completions;
};

TEST_F(HaoYouSignInTest, TwoResultsFromTheStoresThreadComeOutInTheNextFrameInOrder) {
  StartStore();
  core->OnEnable();
  // Scripted answers are used up in order: the first login gets this user, the second the failure
  // with code 3.
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Succeed(HaoYouUser{"hy-1", "小明", "secret-1"}));
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Fail(3, "网络错误"));
  // Held before the logins start, otherwise the first result could arrive before the Tick that
  // must find nothing.
  sdk().HoldCallbacks();
  core->SignInBySdkPlatform();
  core->SignInBySdkPlatform();
  Tick();
  EXPECT_TRUE(completions.empty()) << "held on the store's thread";
  sdk().ReleaseCallbacks();
  // After this both callbacks have run on the store's thread, so an empty list now means the
  // results are queued, not that they are late.
  sdk().WaitIdle();
  EXPECT_TRUE(completions.empty()) << "never inside the store's callback";
  EXPECT_TRUE(core->IsAwaitingResult());
  Tick();
  EXPECT_EQ(completions, (std::vector<std::string>{"success: ", "fail: 网络错误"}));
  EXPECT_FALSE(core->IsAwaitingResult());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Login failed: code = 3, msg = 网络错误"));
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "Invoke sign-in completed event in main thread: success = True, msg = "));
  // The first login did bring a user; the later failure has to clear it again.
  EXPECT_FALSE(core->GetLocalUserInfo().IsValid()) << "the failure came last";
}

TEST_F(HaoYouSignInTest, AStoreLoginNeedsAReadySdk) {
  struct Case {
    // Silent leaves the state at Initializing, and Fail moves it to Fail; the state's name appears
    // in the message.
    HaoYouAnswer init;
    std::string failure;
  } cases[] = {
      {HaoYouAnswer::Silent(), "fail: SDK未完成初始化（当前：Initializing）"},
      {HaoYouAnswer::Fail(-2, "no network"), "fail: SDK未完成初始化（当前：Fail）"},
  };
  for (Case& c : cases) {
    completions.clear();
    StartStore(c.init);
    core->SignInBySdkPlatform();
    // No Tick comes before this check: a login refused for the SDK's state completes inside the
    // call.
    EXPECT_EQ(completions, std::vector<std::string>{c.failure});
    // Removed at once, so that the next case starts with a fresh initializer and not beside the
    // old one.
    engine::DestroyImmediate(initializer->gameObject());
  }
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Init login sdk failed: code = -2, msg = no network"));
  // The state is still Fail from the last case although its initializer is destroyed. The same
  // state that gave the explicit login a message gives this one an empty text.
  core->AutoSignIn();
  EXPECT_EQ(completions.back(), "fail: ") << "an auto sign-in fails quietly once the SDK failed";
}

TEST_F(HaoYouSignInTest, AutoSignInsWhileTheSdkInitialisesShareOneWaiterAndEachEndsOnce) {
  sdk().SetCachedUser(HaoYouUser{"hy-2", "小红", "secret-2"});
  // Has to come before StartStore: it keeps back the answer to InitLogin, which is what holds the
  // SDK at Initializing.
  sdk().HoldCallbacks();
  StartStore();
  ASSERT_EQ(HaoYouInitializer::CurrentSdkState(), SdkStateType::Initializing);
  core->AutoSignIn();
  core->AutoSignIn();
  Tick();
  // The second call joins the waiter made by the first instead of making its own, yet both calls
  // must still be answered.
  EXPECT_EQ(Count("HaoYou auto sign in sdk waiter"), 1);
  EXPECT_TRUE(core->IsAwaitingResult());
  EXPECT_TRUE(completions.empty());
  sdk().ReleaseCallbacks();
  sdk().WaitIdle();
  // Two frames are allowed for the waiter to see the new state and for both completions to come
  // out.
  Tick();
  Tick();
  EXPECT_EQ(completions, (std::vector<std::string>{"success: ", "success: "}));
  EXPECT_EQ(Count("HaoYou auto sign in sdk waiter"), 0) << "the waiter goes once it has continued";
  EXPECT_EQ(core->GetLocalUserInfo(), (CrossSignInUserInfoData{"hy-2", "小红"}));
  EXPECT_TRUE(logs().Has(engine::LogType::Log,
                         "Get cached user: HaoYouUser(userId = hy-2, nick = 小红). Auto sign in success."));
  EXPECT_TRUE(
      logs().Has(engine::LogType::Log, "Continue auto sign in after sdk init finished. Current sdk state = Success"));
}

TEST_F(HaoYouSignInTest, ASignInSucceedsOnlyWithAUserThatHasAnId) {
  StartStore();
  core->OnEnable();
  // Three routes to the same failure: a cached user with an empty id, no cached user, and a login
  // the store calls a success but whose user has an empty id.
  sdk().SetCachedUser(HaoYouUser{"", "nobody", "t"});
  core->AutoSignIn();
  sdk().SetCachedUser(std::nullopt);
  core->AutoSignIn();
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Succeed(HaoYouUser{"", "nobody", "t"}));
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  Tick();
  const std::string noUser = std::string("fail: ") + CrossSignInHaoYouCore::kNoValidUserMessage;
  EXPECT_EQ(completions, (std::vector<std::string>{noUser, noUser, noUser}));
  EXPECT_FALSE(core->GetLocalUserInfo().IsValid());
}

TEST_F(HaoYouSignInTest, TheStoresUserIsLoggedByIdAndNicknameOnly) {
  StartStore();
  core->OnEnable();
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Succeed(HaoYouUser{"hy-3", "阿强", "secret-3"}));
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  // Together with the login above and the auto sign-in below this covers three ways a user reaches
  // the core. Both tokens contain "secret", so one search of the log finds either of them.
  sdk().SwitchAccount(HaoYouUser{"hy-4", "阿珍", "secret-4"});
  sdk().WaitIdle();
  core->AutoSignIn();
  Tick();
  for (const std::string& line : logs().Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(HaoYouSignInTest, AnAccountSwitchShowsAtTheNextReadWithoutAnEvent) {
  StartStore();
  // Needed for the switch below, because enabling the core is what registers the listener that
  // hears of it.
  core->OnEnable();
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Succeed(HaoYouUser{"hy-5", "甲", "t"}));
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  Tick();
  ASSERT_EQ(core->GetLocalUserInfo(), (CrossSignInUserInfoData{"hy-5", "甲"}));
  // Drops the login's own success, so that anything found at the end could only come from the
  // switch.
  completions.clear();
  sdk().SwitchAccount(HaoYouUser{"hy-6", "乙", "t"});
  sdk().WaitIdle();
  Tick();
  EXPECT_EQ(core->GetLocalUserInfo(), (CrossSignInUserInfoData{"hy-6", "乙"}));
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "User switched"));
}

TEST_F(HaoYouSignInTest, AThrowingLoginFailsWithItsMessageAndAnyOtherKindIsNotOffered) {
  StartStore();
  core->OnEnable();
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Throw("bridge closed"));
  core->SignInBySdkPlatform();
  core->SignInByApple();
  // Both failures are there without a Tick, as neither passes through the store's thread. The core
  // must also stop awaiting the login that threw.
  EXPECT_EQ(completions, (std::vector<std::string>{"fail: bridge closed", "fail: 不支持此种登录方式"}));
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "HaoYou login exception: bridge closed"));
  EXPECT_FALSE(core->IsAwaitingResult());
}

TEST_F(HaoYouSignInTest, AResultLostWithItsInvokerStillEndsTheScreensSignIn) {
  StartStore();
  auto* agreement = world().resources().Create<SavableIntAsset>("agreement");
  agreement->saveLocation = SaveLocation::Runtime;
  agreement->SetValue(1);
  auto* controller = Make("Sign In")->AddComponent<CrossSignInController>();
  controller->agreementSaver = agreement;
  sdk().HoldCallbacks();
  controller->SignInBySdkPlatform();
  // Without a running sign-in the idle controller at the end would prove nothing.
  ASSERT_TRUE(controller->IsSigningIn());
  // Destroys the object that hands results to the game's thread while the login is still out, so
  // no completion can follow. The controller has to leave its signing-in state without one.
  engine::DestroyImmediate(world().Find("HaoYou sign-in event invoker"));
  sdk().ReleaseCallbacks();
  sdk().WaitIdle();
  Tick();
  EXPECT_FALSE(controller->IsSigningIn());
  EXPECT_TRUE(completions.empty()) << "the result itself is dropped";
  EXPECT_TRUE(core->GetLocalUserInfo().IsValid()) << "the user it brought is kept";
}

TEST_F(HaoYouSignInTest, TheAchievementsStartAfterTheFirstSuccessfulSignInOnly) {
  // Only the first login is scripted; the two after it get the SDK's default answer, a success.
  sdk().Script(HaoYouRequest::Login, HaoYouAnswer::Cancel());
  StartStore();
  core->OnEnable();
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  Tick();
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  Tick();
  core->SignInBySdkPlatform();
  sdk().WaitIdle();
  Tick();
  EXPECT_EQ(completions, (std::vector<std::string>{std::string("fail: ") + engine::HaoYouSdk::kCancelMessage,
                                                   "success: ", "success: "}));
  std::vector<std::string> calls = sdk().Calls();
  // One cancelled and two successful logins give a single call: the cancel must not start the
  // achievements, and the second success must not start them again.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "InitAchievements(game-7)"), 1);
  // The 0 is the orientation with useLandscapeUi left at its default; the test that turns it off
  // sees 1.
  EXPECT_EQ(calls.front(), "InitLogin(game-7, 0)");
}

TEST_F(HaoYouSignInTest, WithoutAnAchievementManagerTheInitializerNeverListens) {
  auto* lone = Make("HaoYou")->AddComponent<HaoYouInitializer>();
  Tick();
  // An initializer that listened would make the count 2.
  EXPECT_EQ(core->SignInCompleted.Count(), 1) << "the test's own listener only";
  EXPECT_NE(lone, nullptr);
}

TEST_F(HaoYouSignInTest, InTheEditorTheStoreIsSkippedAndTheTestAccountStandsIn) {
  // Set before StartStore, because the initializer decides by it whether to call the store at all.
  world().platform().isEditor = true;
  StartStore();
  EXPECT_EQ(HaoYouInitializer::CurrentSdkState(), SdkStateType::Success);
  core->OnEnable();
  core->SignInBySdkPlatform();
  EXPECT_EQ(completions, std::vector<std::string>{"success: "});
  EXPECT_EQ(core->GetLocalUserInfo(), (CrossSignInUserInfoData{"000", "编辑器测试账号"}));
  EXPECT_TRUE(sdk().Calls().empty()) << "no call reached the store";
  EXPECT_TRUE(HaoYouAchievementManager::IsReady()) << "started by the sign-in, ready at once in the editor";
  // Flipping the flag after the sign-in shows that the editor is checked when the user is read, so
  // the test account does not outlive it.
  world().platform().isEditor = false;
  EXPECT_FALSE(core->GetLocalUserInfo().IsValid()) << "the test account exists in the editor only";
}

// Separate from the fixture above because it must not set storeBuild: these tests need a world in
// which no sign-in core is active.
class HaoYouInitializerTest : public engine::testing::EngineTest {};

TEST_F(HaoYouInitializerTest, WithoutASignInCoreTheAchievementsStartWithTheStore) {
  auto* initializer = Make("HaoYou")->AddComponent<HaoYouInitializer>();
  initializer->gameId = "game-8";
  initializer->useLandscapeUi = false;
  initializer->achievementManager = Make("Achievements")->AddComponent<HaoYouAchievementManager>();
  Tick();
  EXPECT_EQ(CrossSignInController::ActiveCore(), nullptr);
  // With no sign-in to wait for, the achievements are started right after the store, and
  // useLandscapeUi = false gives orientation 1.
  EXPECT_EQ(engine::HaoYouSdk::Current().Calls(),
            (std::vector<std::string>{"InitLogin(game-8, 1)", "InitAchievements(game-8)"}));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Init HaoYou sdk: game id = game-8, orientation = 1"));
}

}  // namespace
}  // namespace wx
