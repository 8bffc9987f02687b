/*
 * Checks the store classes against a scripted SDK that records its calls, answers as told and can
 * hold back its callbacks. The tests cover the editor, failed and successful initialisation, the
 * release on quitting, the achievements screen and the deep link. Answers arrive on another
 * thread, so a test calls WaitIdle before it looks at the flag or at logged answers.
 */
#include "platform/store/haoyou_achievement_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/haoyou_sdk.h"
#include "engine/platform/url_opener.h"
#include "engine/testing/fixture.h"
#include "platform/store/haoyou_page_wake_up_manager.h"
#include "platform/store/social_platform_functions.h"

namespace wx {
namespace {

using engine::HaoYouAnswer;
using engine::HaoYouRequest;

class HaoYouAchievementManagerTest : public engine::testing::EngineTest {
 protected:
  engine::HaoYouSdk& sdk() { return engine::HaoYouSdk::Current(); }
  HaoYouAchievementManager* MakeManager() { return Make("Achievements")->AddComponent<HaoYouAchievementManager>(); }
};

TEST_F(HaoYouAchievementManagerTest, InTheEditorNothingReachesTheStore) {
  // Must come before Init, which asks for the platform when it is called and would otherwise go to
  // the SDK.
  world().platform().isEditor = true;
  HaoYouAchievementManager* manager = MakeManager();
  manager->Init("game-7");
  EXPECT_TRUE(HaoYouAchievementManager::IsReady());
  manager->Increment("medal_first_win", 2);
  manager->OpenAchievementPanel();
  world().Quit();
  // Increment logs before it checks for the editor, so the line appears although nothing is sent.
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Increment medal_first_win by 2"));
  // Looked at after Quit, to show that the flag set by Init does not lead to a release in the
  // editor.
  EXPECT_TRUE(sdk().Calls().empty());
}

TEST_F(HaoYouAchievementManagerTest, TheStoresAnswersAreLoggedAndAFailedInitStillSendsIncrements) {
  HaoYouAchievementManager* manager = MakeManager();
  // A script serves one request: medal_a gets the failure with code 41, and medal_b, with no
  // script left, succeeds.
  sdk().Script(HaoYouRequest::InitAchievements, HaoYouAnswer::Fail(40, "no service"));
  sdk().Script(HaoYouRequest::IncrementAchievement, HaoYouAnswer::Fail(41, "unknown id"));
  // Held so that the three requests are logged before any answer. Otherwise the store's thread
  // could log in between, and the exact list below would vary from run to run.
  sdk().HoldCallbacks();
  manager->Init("game-7");
  manager->Increment("medal_a", 1);
  manager->Increment("medal_b", 3);
  sdk().ReleaseCallbacks();
  sdk().WaitIdle();
  EXPECT_FALSE(HaoYouAchievementManager::IsReady());
  EXPECT_EQ(logs().Texts(engine::LogType::Log),
            (std::vector<std::string>{"Achievement init", "Increment medal_a by 1", "Increment medal_b by 3",
                                      "Achievement init failed: code = 40, msg = no service",
                                      "Achievement increment failed: code = 41, msg = unknown id",
                                      "Achievement increment success"}));
  world().Quit();
  EXPECT_EQ(sdk().Calls(), (std::vector<std::string>{"InitAchievements(game-7)", "IncrementAchievement(medal_a, 1)",
                                                     "IncrementAchievement(medal_b, 3)"}))
      << "nothing released: the service never became ready";
}

TEST_F(HaoYouAchievementManagerTest, AReadyServiceIsReleasedWhenTheGameQuits) {
  HaoYouAchievementManager* manager = MakeManager();
  manager->Init("game-7");
  // The listener sets the flag on the store's thread; without the wait IsReady could still be
  // false here.
  sdk().WaitIdle();
  EXPECT_TRUE(HaoYouAchievementManager::IsReady());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Achievement init success"));
  world().Quit();
  // Quit reaches the manager's OnApplicationQuit, and with the flag set the release is the last
  // call the SDK records.
  EXPECT_EQ(sdk().Calls().back(), "ReleaseAchievements");
}

TEST_F(HaoYouAchievementManagerTest, TheAchievementsScreenIsTheStoresPanel) {
  auto* social = Make("Social")->AddComponent<SocialPlatformFunctions>();
  // No manager exists yet, so this call only warns. The same component finds the one made below,
  // without being told of it.
  social->ShowAchievementsUI();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "ShowAchievementsUI failed: HaoYouAchievementManager has no instance."));
  MakeManager();
  social->ShowAchievementsUI();
  EXPECT_TRUE(sdk().AchievementPanelShown());
}

TEST_F(HaoYouAchievementManagerTest, TheStorePageLinkCarriesTheGameIdEncoded) {
  auto* page = Make("Store Page")->AddComponent<HaoYouPageWakeUpManager>();
  // The third id would add a parameter and a fragment to the link if it were not escaped. The last
  // has two characters of three UTF-8 bytes each, which gives six escapes.
  struct Case {
    std::string id;
    std::string url;
  } cases[] = {
      {"", "hykb://openTopic?type=gamedetail&gameId="},
      {"12345", "hykb://openTopic?type=gamedetail&gameId=12345"},
      {"1&type=web#x y", "hykb://openTopic?type=gamedetail&gameId=1%26type%3Dweb%23x%20y"},
      {"五行", "hykb://openTopic?type=gamedetail&gameId=%E4%BA%94%E8%A1%8C"},
  };
  for (const Case& c : cases) {
    page->pageGameId = c.id;
    page->OpenGameDetailPage();
    EXPECT_EQ(engine::UrlOpener::Opened().back(), c.url);
  }
}

}  // namespace
}  // namespace wx
