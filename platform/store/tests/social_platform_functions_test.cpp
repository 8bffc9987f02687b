/*
 * Checks the social components by what they leave behind: log lines, raised events and the results
 * of the conditions. Scores pass through a FloatBehaviour to show the rounding, and a sign-in is
 * completed by hand to follow it from the scene events to the bus and on to a listening condition.
 */
#include "platform/store/social_platform_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "framework/messaging/messenger.h"
#include "framework/numbers/float_behaviour.h"

namespace wx {
namespace {

class SocialPlatformFunctionsTest : public engine::testing::EngineTest {};

TEST_F(SocialPlatformFunctionsTest, ScoresAreReportedToTheNearestEvenWholeNumber) {
  auto* reporter = Make("Leaderboard")->AddComponent<SocialLeaderboardReporter>();
  auto* number = Make("Score")->AddComponent<FloatBehaviour>();
  // Wide enough for all the cases, the negative one included.
  number->minValue = -100;
  number->maxValue = 100;
  // The halves tell the rounding rules apart: rounding them up or away from zero would turn 2.5
  // into 3, and rounding them toward zero would turn 3.5 into 3.
  struct Case {
    float value;
    int reported;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {7.4f, 7}};
  for (const Case& c : cases) {
    number->SetValue(c.value);
    reporter->ReportScore(engine::Ref<NumberBehaviour>(number));
    EXPECT_TRUE(logs().Has(engine::LogType::Log,
                           "Reporting score " + std::to_string(c.reported) + " on leaderboard best_score"))
        << c.value;
  }
}

TEST_F(SocialPlatformFunctionsTest, ASocialSignInCompletesThroughTheMessageBus) {
  auto* auth = Make("Auth")->AddComponent<AuthenticateSocial>();
  std::vector<std::string> raised;
  auth->onFail.AddListener([&] { raised.push_back("fail"); });
  auth->OnAuthCompleted(false);  // nobody listens on the bus: no error
  // Created after the first completion, so it hears only the second. AddComponent enables it at
  // once, and it listens without a Tick.
  auto* condition = Make("Condition")->AddComponent<SwitchConditionSocialAuth>();
  condition->ConditionChanged.Add([&](SwitchCondition*) { raised.push_back("changed"); });
  auth->OnAuthCompleted(false);
  // Both completions raise onFail; the single change comes last because the broadcast follows the
  // scene event.
  EXPECT_EQ(raised, (std::vector<std::string>{"fail", "fail", "changed"}));
  EXPECT_FALSE(condition->HasMetCondition()) << "off the editor, whatever metConditionInEditor says";
  // metConditionInEditor is still true by default, so changing the platform alone turns the
  // result, even after two failed sign-ins.
  world().platform().isEditor = true;
  EXPECT_TRUE(condition->HasMetCondition());
  EXPECT_EQ(logs().Count(engine::LogType::Error), 0);
}

TEST_F(SocialPlatformFunctionsTest, TheLegacySocialCallsOnlyWarn) {
  auto* social = Make("Social")->AddComponent<SocialPlatformFunctions>();
  social->ShowGameCenterAchievementBanner(true);
  social->GameCenterResetAllAchievements();
  // The whole list is compared, so an extra warning would fail the test as well.
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            (std::vector<std::string>{
                "ShowGameCenterAchievementBanner does nothing. Needs scripting define symbol: LEGACY_SOCIAL_ENABLED",
                "GameCenterResetAllAchievements does nothing. Needs scripting define symbol: LEGACY_SOCIAL_ENABLED"}));
  // The kit's constant is false, so the result simply equals negateResult.
  auto* kit = Make("Kit")->AddComponent<SwitchConditionMobileServicesKit>();
  EXPECT_FALSE(kit->HasMetCondition());
  kit->negateResult = true;
  EXPECT_TRUE(kit->HasMetCondition());
}

}  // namespace
}  // namespace wx
