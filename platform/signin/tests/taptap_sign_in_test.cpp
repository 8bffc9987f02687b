/*
 * Follows a TapTap sign-in through its two stages, the login and the anti-addiction check, and
 * checks that each attempt ends as expected. Nothing completes inside a login call that reaches
 * the SDK: a frame ends the login and starts the check, and later frames bring the verdict. The
 * fixture only enables the core, so a test adds the managers it needs, and their absence is itself
 * a case. The remaining tests cover the initializer, the client settings and the switch
 * conditions.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/platform/taptap_sdk.h"
#include "engine/testing/fixture.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/cross_sign_in_taptap_core.h"
#include "platform/signin/taptap_managers.h"

namespace wx {
namespace {

using engine::LogType;
using engine::TapTapAccount;
using Code = TaptapAntiAddictManager::CallbackCodeType;

class TaptapSignInTest : public engine::testing::EngineTest {
 protected:
  TaptapSignInTest() {
    // Has to precede ActiveCore(), which picks the TapTap core by this name.
    world().platform().store = kTaptapStore;
    core = dynamic_cast<CrossSignInTaptapCore*>(CrossSignInController::ActiveCore());
    core->SignInCompleted.Add([this](CrossSignInCore* from, bool success, std::string message) {
      EXPECT_EQ(from, core);
      completions.push_back((success ? "success: " : "fail: ") + message);
    });
    core->OnEnable();
  }
  engine::TapTapSdk& sdk() { return engine::TapTapSdk::Current(); }
  // Not called by the fixture, because some tests check what the core does when a manager is
  // missing.
  TaptapLoginManager* AddLoginManager() { return taptap->AddComponent<TaptapLoginManager>(); }
  TaptapAntiAddictManager* AddAntiAddictManager() { return taptap->AddComponent<TaptapAntiAddictManager>(); }

  engine::GameObject* taptap = Make("TapTap");
  CrossSignInTaptapCore* core = nullptr;
  std::vector<std::string> completions;
};

TEST_F(TaptapSignInTest, EachCheckResultEndsTheSignInOnceWithItsMessage) {
  AddLoginManager();
  TaptapAntiAddictManager* antiAddict = AddAntiAddictManager();
  struct Case {
    int code;
    const char* completion;
  };
  // Code 500 alone ends in success. 1100 and 1200 fail with an empty text, and so does 4242, which
  // stands for a code without a message of its own.
  const Case cases[] = {
      {500, "success: "},
      {1000, "fail: 防沉迷验证失败：退出账号"},
      {1001, "fail: 切换账号，需重新进行防沉迷验证"},
      {1030, "fail: 未成年玩家当前无法进行游戏"},
      {1050, "fail: 已超出游戏时长限制"},
      {1100, "fail: "},
      {1200, "fail: "},
      {9002, "fail: 实名认证过程中断"},
      {4242, "fail: "},
  };
  // The managers and the core are kept from case to case, so a handler or a user left behind by
  // one check would show up in the next.
  for (const Case& c : cases) {
    completions.clear();
    sdk().ScriptVerifyCode(c.code);
    core->SignInBySdkPlatform();
    EXPECT_TRUE(completions.empty()) << c.code << ": the login never ends inside the call";
    EXPECT_TRUE(core->IsAwaitingResult());
    // The first frame ends the login, which starts the check with the account's id but must not
    // complete the sign-in yet.
    Tick();
    EXPECT_TRUE(completions.empty()) << c.code << ": the check runs before the sign-in ends";
    EXPECT_EQ(antiAddict->CurrentState(), TaptapAntiAddictManager::StateType::Verifying);
    EXPECT_EQ(sdk().lastAntiAddictionUserId(), engine::TapTapSdk::kDefaultUserId);
    Tick();
    Tick();
    // Comparing the whole list also catches a second completion for the same sign-in.
    EXPECT_EQ(completions, std::vector<std::string>{c.completion}) << c.code;
    EXPECT_EQ(antiAddict->VerifyCompleted.Count(), 0) << c.code << ": attached only while the check runs";
    EXPECT_FALSE(core->IsAwaitingResult());
    // The login itself succeeded in every case, yet a failed check leaves no user: after 500 the
    // user is valid, after the following 1000 it must be gone.
    EXPECT_EQ(core->GetLocalUserInfo().IsValid(), c.code == 500) << c.code;
  }
  EXPECT_EQ(core->VerifyMessage(Code::DurationLimit), "已超出游戏时长限制");
}

TEST_F(TaptapSignInTest, TwoSignInsInARowAttachTheCheckOnceAndEndOnce) {
  AddLoginManager();
  TaptapAntiAddictManager* antiAddict = AddAntiAddictManager();
  core->SignInByGuest();
  core->SignInByGuest();
  Tick();  // both logins end: the check starts twice, its handler is attached once
  EXPECT_EQ(antiAddict->VerifyCompleted.Count(), 1);
  for (int i = 0; i < 3; ++i) Tick();
  // Two calls but one completion, because both wait on the same check and its handler is attached
  // once; attached twice, it would report success twice.
  EXPECT_EQ(completions, std::vector<std::string>{"success: "});
  // The guest's id is made once and kept.
  const std::string guest = world().prefs().GetString(TaptapLoginManager::kAnonymousIdKey);
  // rfind with position 0 can match only at the start, so a result of 0 means the id begins with
  // "guest-".
  EXPECT_EQ(guest.rfind("guest-", 0), 0u) << guest;
  EXPECT_EQ(core->GetLocalUserInfo().UserId, guest);
}

TEST_F(TaptapSignInTest, WithoutAnAntiAddictionManagerTheSignInSucceedsOnlyWhereTheCheckIsNotMandatory) {
  AddLoginManager();
  struct Case {
    bool required;
    const char* completion;
  };
  // The two cases differ in one setting: false lets the login count as the whole sign-in, while
  // true turns the missing manager into a failure that names it.
  for (const Case c : {Case{false, "success: "}, Case{true, "fail: 未找到防沉迷功能模块 (TaptapAntiAddictManager)"}}) {
    completions.clear();
    TaptapClientSettings settings;
    settings.antiAddictionRequired = c.required;
    TaptapClientSettings::Set(settings);
    core->SignInBySdkPlatform();
    // The missing manager is not reported inside the call; the login has to end first.
    EXPECT_TRUE(completions.empty());
    Tick();
    EXPECT_EQ(completions, std::vector<std::string>{c.completion}) << c.required;
    EXPECT_EQ(core->GetLocalUserInfo().IsValid(), !c.required);
  }
  EXPECT_TRUE(TaptapClientSettings{}.antiAddictionRequired) << "the default fails closed";
}

TEST_F(TaptapSignInTest, AnAccountWithoutAnIdNeverStartsTheCheck) {
  AddLoginManager();
  AddAntiAddictManager();
  // The login reports success, but its account has an empty id and only a name. The core must stop
  // there, since the check is started with that id.
  sdk().ScriptLogin({true, "", TapTapAccount{"", "无名"}});
  core->SignInBySdkPlatform();
  Tick();
  Tick();
  EXPECT_EQ(completions, std::vector<std::string>{"fail: TapTap未返回有效账号"});
  EXPECT_FALSE(sdk().IsAntiAddictionRunning());
  EXPECT_EQ(sdk().lastAntiAddictionUserId(), "") << "no made-up id reaches the check";
  EXPECT_FALSE(core->GetLocalUserInfo().IsValid());
}

TEST_F(TaptapSignInTest, WithoutALoginManagerEverySignInFailsAtOnce) {
  core->AutoSignIn();
  core->SignInBySdkPlatform();
  core->SignInByGuest();
  const std::string failure = "fail: 未找到登录功能模块 (TaptapLoginManager)";
  // No Tick is needed: without a manager there is no login to wait for, so each call answers
  // before it returns.
  EXPECT_EQ(completions, (std::vector<std::string>{failure, failure, failure}));
  completions.clear();
  core->SignInByApple();
  core->SignInByQQ();
  core->SignInByWechat();
  EXPECT_EQ(completions, std::vector<std::string>(3, "fail: 不支持此种登录方式"));
  EXPECT_EQ(logs().Texts(LogType::Warning), (std::vector<std::string>{"Doesn't support Apple Sign In",
                                                                      "Doesn't support QQ", "Doesn't support Wechat"}));
  logs().Clear();
  // A sign-out has no completion to fail with, so the warning in the log is the only sign that
  // nothing was done.
  core->SignOut();
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"No instance of TaptapLoginManager, cannot sign out."});
}

TEST_F(TaptapSignInTest, AnAbsentPlatformFailsLoginsOnceAfterTheCallAndAnswersNothingElse) {
  // Set before the managers are added, so they never see the platform present.
  sdk().SetPresent(false);
  AddLoginManager();
  TaptapAntiAddictManager* antiAddict = AddAntiAddictManager();
  core->SignInBySdkPlatform();
  core->AutoSignIn();  // nothing remembered: nothing happens
  EXPECT_TRUE(completions.empty());
  for (int i = 0; i < 3; ++i) Tick();
  // Two calls, one failure: the explicit login reports with an empty message, the auto sign-in
  // stays silent.
  EXPECT_EQ(completions, std::vector<std::string>{"fail: "});
  antiAddict->StartAntiAddiction("someone");
  // The check must not enter Verifying here, as no verdict would ever bring it out again.
  EXPECT_EQ(antiAddict->CurrentState(), TaptapAntiAddictManager::StateType::NotVerified);
  EXPECT_FALSE(TaptapLoginManager::HasCurrentAccount());
  EXPECT_FALSE(core->IsAwaitingResult());
}

TEST_F(TaptapSignInTest, TheRememberedAccountSignsInBySelfAndSignOutEndsTheCheck) {
  AddLoginManager();
  TaptapAntiAddictManager* antiAddict = AddAntiAddictManager();
  // Gives the auto sign-in an account to start from; the anti-addiction manager is present, so
  // this route is checked like a fresh login.
  sdk().SetRememberedAccount(TapTapAccount{"tap-7", "阿青"});
  core->AutoSignIn();
  EXPECT_TRUE(completions.empty());
  Tick();
  Tick();
  EXPECT_EQ(completions, std::vector<std::string>{"success: "});
  EXPECT_EQ(core->GetLocalUserInfo(), (CrossSignInUserInfoData{"tap-7", "阿青"}));

  core->SignOut();
  Tick();
  EXPECT_EQ(completions.size(), 1u) << "a sign-out raises no completion";
  EXPECT_FALSE(core->GetLocalUserInfo().IsValid());
  EXPECT_FALSE(TaptapLoginManager::HasCurrentAccount());
  // Signing out must reset the check too, so that the old verdict does not carry over to the next
  // account.
  EXPECT_EQ(antiAddict->CurrentState(), TaptapAntiAddictManager::StateType::NotVerified);
}

TEST_F(TaptapSignInTest, TheInitializerStartsThePlatformWithTheTokenFromTheSettingsAndNeverLogsIt) {
  TaptapClientSettings settings;
  settings.clientToken = "dummy-token-for-tests";
  TaptapClientSettings::Set(settings);
  auto* achievements = taptap->AddComponent<TaptapAchievementManager>();
  achievements->enableToast = false;
  engine::GameObject* object = Make("Init");
  // Kept inactive while its fields are filled in. On an active object the initializer could start
  // the SDK as soon as it was added, before it had its client id.
  object->SetActive(false);
  auto* initializer = object->AddComponent<TaptapInitializer>();
  initializer->clientId = "client-1";
  // Logging is on so that the search for the token below runs over as much output as the
  // initializer can produce.
  initializer->enableLog = true;
  initializer->achievementManager = achievements;
  EXPECT_FALSE(sdk().initialized());
  // Activation is what starts the SDK, as the two checks around it show. The token comes from the
  // settings, the client id from the component.
  object->SetActive(true);
  EXPECT_TRUE(sdk().initialized());
  EXPECT_EQ(sdk().config().clientId, "client-1");
  EXPECT_EQ(sdk().config().clientToken, "dummy-token-for-tests");
  // enableToast was set on the achievement manager, so this shows that the initializer passes that
  // component's setting on to the SDK.
  EXPECT_FALSE(sdk().toastEnabled());
  for (const std::string& line : logs().Lines())
    EXPECT_EQ(line.find("dummy-token-for-tests"), std::string::npos) << line;

  achievements->Unlock("first_duel");
  achievements->Increment("ten_duels", 3);
  // A step of 0 must change nothing: 3 from the line above plus 0 leaves the 3 expected below.
  achievements->Increment("ten_duels", 0);
  achievements->ShowAchievements();
  EXPECT_EQ(sdk().unlockedAchievements().count("first_duel"), 1u);
  EXPECT_EQ(sdk().AchievementSteps("ten_duels"), 3);
  EXPECT_EQ(sdk().achievementPanelsShown(), 1);
}

TEST_F(TaptapSignInTest, TheSettingsComeFromTheEnvironmentOrAFileAndRefuseWhatTheyCannotRead) {
  const std::filesystem::path file = dataFolder() / "taptap.conf";
  const std::filesystem::path big = dataFolder() / "big.conf";
  ASSERT_TRUE(
      engine::Files::WriteAllText(file, "# TapTap\nclient_token = from-file\nanti_addiction_required=false\n").ok());
  // One byte over the limit, and made of "#" only, so it would read as a comment line and nothing
  // but its size can be refused.
  ASSERT_TRUE(engine::Files::WriteAllText(big, std::string(TaptapClientSettings::kMaxFileBytes + 1, '#')).ok());
  struct Case {
    std::map<std::string, std::string> variables;
    std::string token;
    bool required;
    std::string error;  // the start of the error; empty: loaded
  };
  // With no variables at all the token is empty and the check is mandatory. In the fourth case the
  // file says false and the environment true, and the environment wins for both values.
  const Case cases[] = {
      {{}, "", true, ""},
      {{{"WUXING_TAPTAP_CLIENT_TOKEN", "from-env"}}, "from-env", true, ""},
      {{{"WUXING_TAPTAP_SETTINGS", file.string()}}, "from-file", false, ""},
      {{{"WUXING_TAPTAP_SETTINGS", file.string()},
        {"WUXING_TAPTAP_CLIENT_TOKEN", "env-wins"},
        {"WUXING_TAPTAP_ANTI_ADDICTION_REQUIRED", "true"}},
       "env-wins",
       true,
       ""},
      {{{"WUXING_TAPTAP_ANTI_ADDICTION_REQUIRED", "maybe"}}, "", true, "WUXING_TAPTAP_ANTI_ADDICTION_REQUIRED is"},
      {{{"WUXING_TAPTAP_SETTINGS", big.string()}}, "", true, "the TapTap settings file"},
      {{{"WUXING_TAPTAP_SETTINGS", (dataFolder() / "missing.conf").string()}}, "", true, "the TapTap settings file"},
  };
  for (const Case& c : cases) {
    // Load takes the lookup as a function, so the cases supply their variables from a map and
    // leave the process environment alone.
    const auto loaded = TaptapClientSettings::Load([&c](const char* name) -> std::optional<std::string> {
      const auto found = c.variables.find(name);
      if (found == c.variables.end()) return std::nullopt;
      return found->second;
    });
    if (!c.error.empty()) {
      ASSERT_FALSE(loaded.ok()) << c.error;
      // Only the beginning is compared, which ties the test to the variable or file being named
      // and not to the rest of the wording.
      EXPECT_EQ(loaded.error().rfind(c.error, 0), 0u) << loaded.error();
      continue;
    }
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().clientToken, c.token);
    EXPECT_EQ(loaded.value().antiAddictionRequired, c.required);
  }
  const std::filesystem::path bad = dataFolder() / "bad.conf";
  // Three ways for a line to be refused: no equals sign, an unknown key, and a value other than
  // true or false.
  for (const char* text : {"client_token\n", "colour=blue\n", "anti_addiction_required=yes\n"}) {
    ASSERT_TRUE(engine::Files::WriteAllText(bad, text).ok());
    const auto loaded = TaptapClientSettings::Load([&bad](const char* name) -> std::optional<std::string> {
      // Converted to a string so that the text is compared; comparing two char pointers would
      // compare addresses.
      if (std::string(name) == TaptapClientSettings::kFileVariable) return bad.string();
      return std::nullopt;
    });
    EXPECT_FALSE(loaded.ok()) << text;
  }
}

TEST_F(TaptapSignInTest, TheConditionsAreMetExactlyWhenNegatedWhileThePlatformIsAbsent) {
  sdk().SetPresent(false);
  using Module = SwitchConditionTaptapEnabled::ModuleType;
  struct Case {
    Module module;
    bool negate;
    const char* description;
  };
  const Case cases[] = {
      {Module::Core, false, "已激活TapTap核心功能"},        {Module::Achievement, true, "【未】激活TapTap成就功能"},
      {Module::CloudSave, false, "已激活TapTap云存档功能"}, {Module::Review, true, "【未】激活TapTap评价功能"},
      {static_cast<Module>(7), false, "已激活TapTap功能"},
  };
  auto* enabled = taptap->AddComponent<SwitchConditionTaptapEnabled>();
  for (const Case& c : cases) {
    enabled->moduleType = c.module;
    enabled->negateResult = c.negate;
    // With the platform absent the plain result is false, so the outcome equals the negate flag
    // itself.
    EXPECT_EQ(enabled->HasMetCondition(), c.negate) << c.description;
    EXPECT_EQ(enabled->ConditionDescription(), c.description);
  }
  auto* pc = taptap->AddComponent<SwitchConditionTaptapPc>();
  EXPECT_FALSE(pc->HasMetCondition());
  EXPECT_EQ(pc->ConditionDescription(), "是TapTap PC版");
  pc->negateResult = true;
  EXPECT_TRUE(pc->HasMetCondition());
  EXPECT_EQ(pc->ConditionDescription(), "不是TapTap PC版");

  // Started on its stand-in, the core and the achievements are active.
  sdk().SetPresent(true);
  // The conditions are now checked with the SDK both present and started; Init gets an empty
  // configuration because no login is made here.
  sdk().Init({});
  // Negation is off, so a true result below can only come from the module being active.
  enabled->negateResult = false;
  for (const Module module : {Module::Core, Module::Achievement}) {
    enabled->moduleType = module;
    EXPECT_TRUE(enabled->HasMetCondition());
  }
}

}  // namespace
}  // namespace wx
