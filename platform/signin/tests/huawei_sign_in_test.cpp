/*
 * Pins down how the Huawei sign-in cores behave while Huawei's services are absent, and which core
 * each store setting selects. Unsupported methods answer with a failure inside the call, whereas
 * the platform's own sign-ins stay silent, so the tests also run a few frames to catch a late
 * answer. The switch condition is then simply false unless negated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/cross_sign_in_huawei.h"

namespace wx {
namespace {

using engine::LogType;

using HuaweiSignInTest = engine::testing::EngineTest;

TEST_F(HuaweiSignInTest, OnlyTheUnsupportedMethodsAnswerAndTheGameServiceWarnsOnSignOut) {
  CrossSignInCoreHuaweiGameService gameService;
  CrossSignInCoreHuaweiId huaweiId;
  struct Case {
    CrossSignInCore* core;
    std::vector<std::string> signOutWarnings;
  };
  // The two cores differ only on sign-out: the game service logs a warning, the id core logs
  // nothing.
  const Case cases[] = {{&gameService, {"HuaWei GameService doesn't support sign out."}}, {&huaweiId, {}}};
  for (const Case& c : cases) {
    CrossSignInCore* core = c.core;
    // Both cases write to the same log, and the exact comparisons below would otherwise see the
    // first core's warnings.
    logs().Clear();
    std::vector<std::string> completions;
    core->SignInCompleted.Add([&](CrossSignInCore* from, bool success, std::string message) {
      EXPECT_EQ(from, core);
      completions.push_back((success ? "success: " : "fail: ") + message);
    });
    core->OnEnable();
    core->SignInByQQ();
    EXPECT_EQ(completions, std::vector<std::string>{"fail: 不支持此种登录方式"}) << core->ToString();
    EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{"Doesn't support SignInByQQ"});
    core->SignInByApple();
    core->SignInByGuest();
    core->SignInByWechat();
    // One answer for QQ and one for each of the three calls above.
    EXPECT_EQ(completions.size(), 4u);
    EXPECT_TRUE(logs().Has(LogType::Warning, "Doesn't support SignInByGuest"));
    completions.clear();
    logs().Clear();
    // The platform's own sign-ins do nothing while Huawei's services are absent.
    core->AutoSignIn();
    core->SignInBySdkPlatform();
    core->SignOut();
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_TRUE(completions.empty()) << core->ToString();
    EXPECT_EQ(logs().Texts(LogType::Warning), c.signOutWarnings) << core->ToString();
    EXPECT_FALSE(core->GetLocalUserInfo().IsValid());
    EXPECT_FALSE(core->IsAwaitingResult());
  }
}

TEST_F(HuaweiSignInTest, TheBuildsStorePicksTheSignInCore) {
  struct Case {
    bool storeBuild;
    const char* store;
    const char* core;  // none: no sign-in core
  };
  // The first row shows that a store build needs no store name; the last two that an unknown or
  // empty name gives no core rather than a default one.
  const Case cases[] = {
      {true, "", "CrossSignInHaoYouCore"},
      {false, "taptap", "CrossSignInTaptapCore"},
      {false, "huawei-game-service", "CrossSignInCoreHuaweiGameService"},
      {false, "huawei-id", "CrossSignInCoreHuaweiId"},
      {false, "steam", nullptr},
      {false, "", nullptr},
  };
  for (const Case& c : cases) {
    // Each case gets its own platform settings, and the scope makes that world the current one for
    // ActiveCore(). The scope is declared second so that it ends before the world it refers to.
    engine::World other;
    engine::WorldScope scope(other);
    other.platform().storeBuild = c.storeBuild;
    other.platform().store = c.store;
    CrossSignInCore* core = CrossSignInController::ActiveCore();
    if (!c.core) {
      EXPECT_EQ(core, nullptr) << c.store;
      continue;
    }
    ASSERT_NE(core, nullptr) << c.store;
    EXPECT_EQ(core->ToString(), c.core);
  }
}

TEST_F(HuaweiSignInTest, TheConditionIsMetExactlyWhenNegated) {
  auto* condition = Make("Huawei")->AddComponent<SwitchConditionHuaWei>();
  EXPECT_FALSE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "已激活华为SDK");
  // Negation turns both the result and the wording around: false becomes true, and the text gains
  // its "not" marker.
  condition->negateResult = true;
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(condition->ConditionDescription(), "【未】激活华为SDK");
}

}  // namespace
}  // namespace wx
