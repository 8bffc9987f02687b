/*
 * Drives the Apple sign-in manager inside the engine's test world and checks what it reports and
 * what it leaves behind. The base manager answers both sign-in calls with an immediate failure, so
 * the success path runs through a subclass that completes with a preset credential. The tests then
 * follow that credential into the savers, the preferences, the credential store and the log, and
 * read saved names back from the save document by user id.
 */
#include "platform/signin/apple_sign_in_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/platform/credential_store.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"

namespace wx {
namespace {

// The Apple sign-in of a platform that offers one.
class SignedInAppleManager : public AppleSignInManager {
 public:
  // Must be filled before AutoLogin, which passes on whatever this holds at that moment.
  AppleSignInCredential credential;
  void AutoLogin(bool) override { CompleteSignIn(credential); }
};

class AppleSignInManagerTest : public engine::testing::EngineTest {
 protected:
  // The save file has to exist before a test body runs, because Document() reaches the save data
  // through SaveFile::Instance().
  AppleSignInManagerTest() { world().resources().CreateAt<SaveFile>("Save/save", "save"); }
  static std::shared_ptr<SaveData> Document() { return SaveFile::Instance()->Data(); }
};

TEST_F(AppleSignInManagerTest, HereBothSignInsFailAtOnceOncePerCall) {
  auto* manager = Make("Apple")->AddComponent<AppleSignInManager>();
  EXPECT_EQ(AppleSignInManager::Instance(), manager);
  std::vector<std::string> answers;
  manager->SignInCompleted.Add(
      [&](bool success, std::string message) { answers.push_back((success ? "success: " : "fail: ") + message); });
  manager->AutoLogin(true);
  manager->LoginWithAppleId();
  EXPECT_EQ(answers, (std::vector<std::string>{"fail: ", "fail: "}));
  EXPECT_FALSE(Make("Switch")->AddComponent<SwitchConditionAppleSignInEnabled>()->HasMetCondition());
}

TEST_F(AppleSignInManagerTest, TheNewestManagerWinsAndTheOlderLosesItsObject) {
  // Held as a Ref, not a raw pointer, so that it can still be asked after the frame whether the
  // object is gone.
  engine::Ref<engine::GameObject> first = Make("First Apple");
  first->AddComponent<AppleSignInManager>();
  auto* second = Make("Second Apple")->AddComponent<AppleSignInManager>();
  Tick();
  EXPECT_FALSE(first);
  EXPECT_EQ(AppleSignInManager::Instance(), second);
}

TEST_F(AppleSignInManagerTest, ASignInKeepsItsCredentialsInTheProtectedStoreOnly) {
  auto* manager = Make("Apple")->AddComponent<SignedInAppleManager>();
  manager->credential = {"apple-1", "id-token-1", "auth-code-1", "li@example.com", "Li Hua"};
  bool succeeded = false;
  // The savers are read inside the listener on purpose: filling them only after raising the event
  // would pass a check made after AutoLogin, but fails here.
  manager->SignInCompleted.Add([&](bool success, std::string) {
    succeeded = success;
    // Everything is in place before the listeners hear of it.
    EXPECT_EQ(static_cast<std::string>(*AppleSignInManager::CacheUserIdSaver()), "apple-1");
    EXPECT_EQ(AppleSignInManager::CacheIdentityTokenSaver()->Value(), "id-token-1");
  });
  manager->AutoLogin(true);
  // Only the listener sets this flag, so the assertion also proves that the expectations inside it
  // ran.
  ASSERT_TRUE(succeeded);
  EXPECT_EQ(AppleSignInManager::CacheAuthorizationCodeSaver()->Value(), "auth-code-1");
  EXPECT_EQ(AppleSignInManager::GetSavedUserDetailInfo("apple-1"), (AppleSignInUserDetailInfo{"", "Li Hua"}))
      << "the e-mail address is not kept";

  engine::Preferences& prefs = world().prefs();
  EXPECT_EQ(prefs.GetString("apple_sign_in_s_uid"), "apple-1");
  EXPECT_FALSE(prefs.HasKey("apple_sign_in_s_id_token"));
  EXPECT_FALSE(prefs.HasKey("apple_sign_in_s_auth_code"));
  EXPECT_FALSE(Document()->HasString("apple_sign_in_s_id_token"));
  // Written out first, so that the search below looks at the file's text and not just at the
  // values in memory.
  ASSERT_TRUE(prefs.Save().ok());
  const auto preferences = engine::Files::ReadAllText(prefs.FilePath());
  ASSERT_TRUE(preferences.ok());
  EXPECT_EQ(preferences->find("id-token-1"), std::string::npos);
  EXPECT_EQ(preferences->find("li@example.com"), std::string::npos);

  const std::filesystem::path store = engine::CredentialStore::Current().FilePath();
  // Masking with perms::all drops the set-id and sticky bits; what remains must be exactly read
  // and write for the owner, 0600.
  EXPECT_EQ(std::filesystem::status(store).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto credentials = engine::Files::ReadAllText(store);
  ASSERT_TRUE(credentials.ok());
  // The token has to turn up here, which shows that its absence from the preferences is not merely
  // a token that was never stored.
  EXPECT_NE(credentials->find("id-token-1"), std::string::npos);
  for (const std::string& line : logs().Lines()) EXPECT_EQ(line.find("id-token-1"), std::string::npos) << line;
}

TEST_F(AppleSignInManagerTest, SavedDetailsAreReadByUserId) {
  EXPECT_EQ(AppleSignInManager::GetSavedUserDetailInfo("nobody"), std::nullopt);
  EXPECT_TRUE(Document()->HasJsonObject("apple_sign_in_user_details")) << "reading made the empty dictionary";
  // Keys and values pair up by position: apple-9 gets the one value, while apple-10 at index 1 has
  // none and must read as no details.
  const char* saved = R"({"keys":["apple-9","apple-10"],"values":[{"email":"","fullName":"Wang Fang"}]})";
  auto dict = std::make_shared<AppleSignInUserDetailInfoDict>();
  ASSERT_TRUE(engine::FromJsonOverwrite(saved, *dict).ok());
  Document()->SetJsonObject("apple_sign_in_user_details", dict);
  EXPECT_EQ(AppleSignInManager::GetSavedUserDetailInfo("apple-9"), (AppleSignInUserDetailInfo{"", "Wang Fang"}));
  EXPECT_EQ(AppleSignInManager::GetSavedUserDetailInfo("apple-10"), std::nullopt) << "a key without a value";
}

}  // namespace
}  // namespace wx
