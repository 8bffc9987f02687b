/*
 * Checks how the store SDK answers requests. Tests script answers for each kind of request, make
 * the calls, and read what a Recorder listener collected. Answers arrive on another thread, so the
 * Recorder locks its lists and tests wait for the SDK to be idle before reading them.
 */
#include "engine/platform/haoyou_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/fixture.h"

namespace engine {
namespace {

// Records what the store answered, and on which thread.
class Recorder : public HaoYouInitListener, public HaoYouUserListener {
 public:
  void OnSuccess() override { Add("init success"); }
  void OnFail(int code, const std::string& message) override {
    Add("init fail " + std::to_string(code) + " " + message);
  }
  void OnLoginSuccess(const HaoYouUser& user) override { Add("login " + user.userId); }
  void OnLoginFailed(int code, const std::string& message) override {
    Add("login fail " + std::to_string(code) + " " + message);
  }
  void OnSwitchUser(const HaoYouUser& user) override { Add("switch " + user.userId); }

  std::vector<std::string> Answers() {
    std::lock_guard lock(mutex_);
    return answers_;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Both lists grow under one lock, so an answer and its thread share the same index.
  void Add(std::string answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
    threads_.push_back(std::this_thread::get_id());
  }
  std::mutex mutex_;
  std::vector<std::string> answers_;
  std::vector<std::thread::id> threads_;
};

class HaoYouSdkTest : public testing::EngineTest {
 protected:
  // The body runs after the member initialisers, so recorder already exists although it is
  // declared below.
  HaoYouSdkTest() { sdk.SetUserListener(recorder); }
  HaoYouSdk& sdk = HaoYouSdk::Current();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(HaoYouSdkTest, EachRequestIsAnsweredOnceOnTheStoresThreadNeverInsideTheCall) {
  // Scripted answers are used up in order per kind of request. The first InitLogin fails with 7
  // and the second, with nothing scripted, succeeds; Login goes the same way.
  sdk.Script(HaoYouRequest::InitLogin, HaoYouAnswer::Fail(7, "busy"));
  sdk.Script(HaoYouRequest::Login, HaoYouAnswer::Cancel());
  // Without holding, an answer could arrive before the check for an empty list, and the result
  // would depend on timing.
  sdk.HoldCallbacks();
  sdk.InitLogin("game", 0, recorder);
  sdk.InitLogin("game", 1, recorder);
  ASSERT_TRUE(sdk.Login().ok());
  ASSERT_TRUE(sdk.Login().ok());
  sdk.SwitchAccount({"hy-9", "九", "t"});
  EXPECT_TRUE(recorder->Answers().empty()) << "held";
  sdk.ReleaseCallbacks();
  sdk.WaitIdle();
  EXPECT_EQ(recorder->Answers(),
            (std::vector<std::string>{"init fail 7 busy", "init success", "login fail 1001 用户取消登录",
                                      "login hy-10001", "switch hy-9"}));
  for (std::thread::id thread : recorder->Threads()) EXPECT_NE(thread, std::this_thread::get_id());
  // The account switch came after the login of hy-10001 and replaces it as the cached user.
  EXPECT_EQ(sdk.GetCachedUser()->userId, "hy-9");
}

TEST_F(HaoYouSdkTest, AThrowingOrSilentRequestNeverAnswers) {
  sdk.Script(HaoYouRequest::Login, HaoYouAnswer::Throw("no bridge"));
  sdk.Script(HaoYouRequest::Login, HaoYouAnswer::Silent());
  // The scripted throw comes back as an error status, not as an exception, and the listener hears
  // nothing.
  const Status thrown = sdk.Login();
  EXPECT_EQ(thrown.error(), "no bridge");
  // Success here only means the request was accepted; it does not promise an answer.
  EXPECT_TRUE(sdk.Login().ok());
  sdk.WaitIdle();
  EXPECT_TRUE(recorder->Answers().empty());
  EXPECT_EQ(sdk.GetCachedUser(), std::nullopt);
  sdk.SetCachedUser(HaoYouUser{"hy-1", "一", "t"});
  sdk.Logout();
  EXPECT_EQ(sdk.GetCachedUser(), std::nullopt) << "signed out, the store forgets the account";
}

}  // namespace
}  // namespace engine
