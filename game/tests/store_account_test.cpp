/*
 * Starts the game as a store build, a plain build or a build for another named store, and follows
 * the account entry on Home and its page through agreement, sign-in and sign-out. Remembered
 * preferences, a cached user or a scripted answer are put in place before Start, because the start
 * itself may already act on them. Press settles after the click, so checks can follow at once. The
 * last test makes its own World for each store instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/game_object.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/platform/taptap_sdk.h"
#include "engine/platform/url_opener.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_content.h"
#include "game/menu_scenes.h"
#include "game/store_account_screen.h"
#include "game/tests/game_start.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/store/haoyou_achievement_manager.h"

namespace wx {
namespace {

// The game started and gone home, as a store build or not.
class StoreAccountTest : public engine::testing::EngineTest {
 protected:
  void Start(bool store, std::string otherStore = {}) {
    // The build's kind is set before InstallGame, so that installing and the first scene already
    // see it.
    world().platform().storeBuild = store;
    world().platform().store = std::move(otherStore);
    InstallGame(world());
    ASSERT_TRUE(world().scenes().LoadScene(kStartScene).ok());
    Settle();
  }
  // Time for the store's thread and the frames after it.
  void Settle() {
    // Each round lets the store's thread finish and then runs a frame, since handling one answer
    // may start more work. Twenty rounds of 0.1 make two seconds of game time.
    for (int i = 0; i < 20; ++i) {
      engine::HaoYouSdk::Current().WaitIdle();
      Tick(0.1f);
    }
  }
  engine::GameObject* Child(const std::string& parent, const std::string& name) {
    // Home's menu is found while it is shown, and kept for when its page is over it (and Home is
    // hidden).
    engine::GameObject* found = parent == "Menu" && menu_ ? menu_.get() : world().Find(parent);
    // Filled by the first lookup that finds the menu, so a test has to ask for one of Home's
    // entries before it opens a page over Home.
    if (found && parent == "Menu") menu_ = found;
    engine::Transform* child = found ? found->transform()->Find(name) : nullptr;
    return child ? child->gameObject() : nullptr;
  }
  bool Shown(const std::string& parent, const std::string& name) {
    engine::GameObject* found = Child(parent, name);
    // False both for a missing object and for a hidden one; a test that cares about the difference
    // checks Child as well.
    return found && found->activeInHierarchy();
  }
  void Press(const std::string& parent, const std::string& name) {
    engine::GameObject* found = Child(parent, name);
    ASSERT_NE(found, nullptr) << name;
    found->GetComponent<engine::Button>()->onClick.Invoke();
    Settle();
  }
  std::string Label(const std::string& parent, const std::string& name) {
    engine::GameObject* found = Child(parent, name);
    // The true takes in inactive texts, so an entry's label on Home can be read while a page hides
    // Home.
    auto* text = found ? found->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text() : "(no " + name + ")";
  }

 private:
  engine::Ref<engine::GameObject> menu_;
};

TEST_F(StoreAccountTest, WithoutTheStoreHomeHasNoStoreAccount) {
  Start(false);
  // Proves that the entry exists, so the next check means hidden and not missing.
  ASSERT_NE(Child("Menu", "Store Account"), nullptr);
  EXPECT_FALSE(Shown("Menu", "Store Account"));
  EXPECT_EQ(CrossSignInController::ActiveCore(), nullptr);
  EXPECT_EQ(HaoYouAchievementManager::Instance(), nullptr);
  EXPECT_TRUE(engine::HaoYouSdk::Current().Calls().empty());
}

TEST_F(StoreAccountTest, AStoreBuildSignsInShowsTheAccountAndSignsOut) {
  Start(true);
  ASSERT_TRUE(Shown("Menu", "Store Account"));
  EXPECT_EQ(Label("Menu", "Store Account"), "Store account: sign in");
  Press("Menu", "Store Account");
  // The second line stands only while the agreement is open; after the sign-out below, the status
  // is the first line alone because the agreement stays accepted.
  EXPECT_EQ(Label("Store Account Page", "Status"), "Not signed in.\nAccept the user agreement to sign in.");
  EXPECT_FALSE(Shown("Store Account Page", "Sign In"));
  // Nothing is collected before the player agrees.
  EXPECT_FALSE(engine::Analytics::Current().DataCollectionStarted());
  Press("Store Account Page", "Accept Agreement");
  EXPECT_TRUE(engine::Analytics::Current().DataCollectionStarted());
  ASSERT_TRUE(Shown("Store Account Page", "Sign In"));
  Press("Store Account Page", "Sign In");
  EXPECT_EQ(Label("Store Account Page", "Status"), "Signed in as 好游玩家.");
  EXPECT_EQ(Label("Menu", "Store Account"), "Store account: 好游玩家");
  EXPECT_TRUE(Shown("Store Account Page", "Sign Out"));
  // The first sign-in started the store achievements.
  EXPECT_TRUE(HaoYouAchievementManager::IsReady());
  Press("Store Account Page", "Store Page");
  EXPECT_EQ(engine::UrlOpener::Opened().back(), "hykb://openTopic?type=gamedetail&gameId=wuxing-duel");
  Press("Store Account Page", "Sign Out");
  EXPECT_EQ(Label("Store Account Page", "Status"), "Not signed in.");
  EXPECT_EQ(Label("Menu", "Store Account"), "Store account: sign in");
}

TEST_F(StoreAccountTest, TheAccountTheStoreRemembersSignsInByItselfOnceTheSdkIsReady) {
  // The agreement counts as accepted from an earlier run, so nothing has to be pressed: the cached
  // user below is signed in during Start.
  world().prefs().SetInt("user_agreement", 1);
  engine::HaoYouSdk::Current().SetCachedUser(engine::HaoYouUser{"hy-42", "老玩家", "token-42"});
  Start(true);
  EXPECT_EQ(Label("Menu", "Store Account"), "Store account: 老玩家");
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "User sign in completed. Init achievement."));
}

TEST_F(StoreAccountTest, TheTaptapBuildSignsInThroughTheAntiAddictionCheckOnHome) {
  world().prefs().SetInt("user_agreement", 1);
  engine::TapTapSdk::Current().ScriptVerifyCode(1050);
  Start(false, "taptap");
  ASSERT_TRUE(Shown("Menu", "Store Account"));
  Press("Menu", "Store Account");
  EXPECT_EQ(Label("Store Account Page", "Title"), "TapTap account");
  Press("Store Account Page", "Sign In");
  // The failed attempt's message is added below the status. It is gone again at the end, once a
  // guest has signed in and out.
  EXPECT_EQ(Label("Store Account Page", "Status"), "Not signed in.\nSign-in failed: 已超出游戏时长限制");
  Press("Store Account Page", "Guest Sign In");
  // rfind with position 0 finds a match only at the very start, so this tests the prefix and
  // leaves the rest of the guest's name open.
  EXPECT_EQ(Label("Menu", "Store Account").rfind("Store account: guest-", 0), 0u) << Label("Menu", "Store Account");
  EXPECT_FALSE(Shown("Store Account Page", "Guest Sign In"));
  Press("Store Account Page", "Sign Out");
  EXPECT_EQ(Label("Store Account Page", "Status"), "Not signed in.");
}

TEST_F(StoreAccountTest, AnAbsentPlatformsCoreShowsItsAnswerOnHome) {
  struct Case {
    const char* store;
    const char* title;
    bool shown;
  };
  for (const Case c : {Case{"taptap", "TapTap account", true}, Case{"huawei-game-service", "Huawei account", true},
                       Case{"steam", nullptr, false}}) {
    engine::World other;
    // Declared after the world, so it is destroyed before it at the end of each pass.
    engine::WorldScope scope(other);
    other.prefs().SetInt("user_agreement", 1);
    other.platform().store = c.store;
    engine::TapTapSdk::Current().SetPresent(false);
    ASSERT_TRUE(StartGame(other));
    // Found only while it is shown.
    engine::GameObject* entry = other.Find("Store Account");
    EXPECT_EQ(entry != nullptr && entry->activeInHierarchy(), c.shown) << c.store;
    // Leaves before the title is compared, so the null title of the "steam" case is never read.
    // The test for a null entry also protects the lines below when an expected entry is missing.
    if (!c.shown || !entry) continue;
    entry->GetComponent<engine::Button>()->onClick.Invoke();
    // Settle ticks the fixture's world, not this one, so the frames are run here: ten of 0.1, one
    // second.
    for (int i = 0; i < 10; ++i) other.Tick(0.1f);
    engine::GameObject* page = other.Find("Store Account Page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform()->Find("Title")->gameObject()->GetComponentInChildren<engine::Text>(true)->text(),
              c.title);
    page->transform()->Find("Sign In")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    for (int i = 0; i < 10; ++i) other.Tick(0.1f);
    const std::string status =
        page->transform()->Find("Status")->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
    // Only the opening is compared, leaving room for a reason after it.
    EXPECT_EQ(status.rfind("Not signed in.", 0), 0u) << c.store << ": " << status;
    // A sign-in that cannot succeed must still come to an end and not leave the core waiting for
    // an answer.
    EXPECT_FALSE(CrossSignInController::ActiveCore()->IsAwaitingResult()) << c.store;
  }
}

}  // namespace
}  // namespace wx
