#pragma once
// The sign-in back end of the HaoYou store account. The store's SDK answers on its own thread:
// the user listener copies what it reports (the account's id and nickname, never the SDK's record
// itself) into state shared with the game's thread, under one lock, and queues each login result;
// a persistent invoker raises the queued results as SignInCompleted on the game's thread, in
// arrival order, in its next per-frame update. An auto sign-in made while the SDK is still
// initialising waits for it in one persistent waiter, however many are made.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/platform/haoyou_sdk.h"
#include "platform/signin/cross_sign_in_core.h"

namespace wx {

class CrossSignInHaoYouCore : public CrossSignInCore {
 public:
  // The failure of a sign-in whose user the store reported without an account id.
  static constexpr const char* kNoValidUserMessage = "好游快爆未返回有效账号";

  struct SignInResult {
    bool success = false;
    std::string message;
  };
  // What the game keeps of the store's user record.
  struct StoreUser {
    std::string userId;
    std::string nick;
  };
  // Shared by the game's thread and the SDK's; every member under `mutex`.
  struct SharedState {
    std::mutex mutex;
    std::deque<SignInResult> results;
    std::optional<StoreUser> currentUser;
    bool invokerAlive = false;
    // A login was handed to the SDK and its result has not been raised on the game's thread.
    bool awaitingLogin = false;
  };

  // The SDK's user listener: runs on the SDK's thread.
  class LoginEventListener : public engine::HaoYouUserListener {
   public:
    explicit LoginEventListener(std::shared_ptr<SharedState> state) : state_(std::move(state)) {}
    void OnLoginSuccess(const engine::HaoYouUser& user) override;
    void OnLoginFailed(int code, const std::string& message) override;
    void OnSwitchUser(const engine::HaoYouUser& user) override;

   private:
    // Queues the result, or drops it (ending the wait for it) when the invoker is gone.
    void Append(SignInResult result);
    const std::shared_ptr<SharedState> state_;
  };

  // On the persistent object "HaoYou sign-in event invoker": raises the queued results.
  class MainThreadEventInvoker : public engine::Behaviour {
   public:
    CrossSignInHaoYouCore* signInCore = nullptr;
    void Update() override;
    void OnDestroy() override;

   private:
    friend class CrossSignInHaoYouCore;
    std::shared_ptr<SharedState> state_;
  };

  // On the persistent object "HaoYou auto sign in sdk waiter": continues the auto sign-ins made
  // while the SDK initialised, once it has finished, then goes.
  class AutoSignInSdkWaiter : public engine::Behaviour {
   public:
    CrossSignInHaoYouCore* signInCore = nullptr;
    void Start() override;
    void OnDestroy() override;

   private:
    friend class CrossSignInHaoYouCore;
    engine::Routine Wait();
    std::size_t pending_ = 0;
  };

  CrossSignInHaoYouCore();
  ~CrossSignInHaoYouCore() override;

  void OnEnable() override;
  void OnDisable() override {}
  void AutoSignIn() override;
  void SignInByGuest() override { OnSignInCompleted(false, kUnsupportedSignInMethodMessage); }
  void SignInBySdkPlatform() override;
  void SignInByWechat() override { OnSignInCompleted(false, kUnsupportedSignInMethodMessage); }
  void SignInByQQ() override { OnSignInCompleted(false, kUnsupportedSignInMethodMessage); }
  void SignInByApple() override { OnSignInCompleted(false, kUnsupportedSignInMethodMessage); }
  void SignOut() override;
  CrossSignInUserInfoData GetLocalUserInfo() override;
  std::string ToString() const override { return "CrossSignInHaoYouCore"; }
  bool IsAwaitingResult() const override;

  // The signed-in store account as the SDK last reported it.
  std::optional<StoreUser> CurrentUser() const;
  // A user in log lines: its id and nickname only.
  static std::string UserText(const StoreUser& user);

 private:
  void SetCurrentUser(std::optional<StoreUser> user);
  void MakeInvoker();

  const std::shared_ptr<SharedState> state_;
  std::shared_ptr<LoginEventListener> loginEventListener_;
  engine::Ref<MainThreadEventInvoker> invoker_;
  engine::Ref<AutoSignInSdkWaiter> waiter_;
  CrossSignInUserInfoData localUserInfo_;
};

}  // namespace wx
