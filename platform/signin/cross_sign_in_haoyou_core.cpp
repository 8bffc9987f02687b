/*
 * Signs in with the store account, moving answers from the SDK's thread to the game's.
 * SignInBySdkPlatform marks a login as awaited and calls the SDK; the listener records the user
 * and queues a result, and the invoker's Update raises it. AutoSignIn skips that queue: it answers
 * at once from the SDK's cached user, or leaves the request with a waiter while the SDK
 * initialises. OnEnable has to come before a login, since it registers the listener and makes the
 * invoker.
 */
#include "platform/signin/cross_sign_in_haoyou_core.h"

#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "platform/signin/haoyou_initializer.h"

namespace wx {

namespace {

using SdkStateType = HaoYouInitializer::SdkStateType;

bool IsEditor() { return engine::World::Current().platform().isEditor; }

}  // namespace

// --- The SDK's thread ------------------------------------------------------------------------

void CrossSignInHaoYouCore::LoginEventListener::Append(SignInResult result) {
  // The lock is held by the caller.
  if (state_->invokerAlive) {
    // The mutex is not recursive, so nothing here may lock it again. Checking invokerAlive and
    // queuing under the caller's one lock keeps the invoker's OnDestroy from slipping in between
    // and stranding a result.
    state_->results.push_back(std::move(result));
  } else {
    // Nothing would carry it to the game's thread: the sign-in no longer waits for it.
    state_->awaitingLogin = false;
  }
}

void CrossSignInHaoYouCore::LoginEventListener::OnLoginSuccess(const engine::HaoYouUser& user) {
  engine::Log::Info("Login success");
  std::lock_guard lock(state_->mutex);
  // A success without an account id becomes a failure, and the previous user is forgotten.
  if (user.userId.empty()) {
    state_->currentUser.reset();
    Append({false, kNoValidUserMessage});
    return;
  }
  // The user is stored under the same lock as the queued result, so a listener told of the success
  // already finds the account.
  state_->currentUser = StoreUser{user.userId, user.nick};
  Append({true, ""});
}

void CrossSignInHaoYouCore::LoginEventListener::OnLoginFailed(int code, const std::string& message) {
  // The code goes to the log only; the message travels on to the sign-in screen.
  engine::Log::InfoFormat("Login failed: code = {0}, msg = {1}", code, message);
  std::lock_guard lock(state_->mutex);
  state_->currentUser.reset();
  Append({false, message});
}

void CrossSignInHaoYouCore::LoginEventListener::OnSwitchUser(const engine::HaoYouUser& user) {
  engine::Log::Info("User switched");
  // A switch queues no result, so SignInCompleted is not raised; GetLocalUserInfo picks up the new
  // account at its next read.
  std::lock_guard lock(state_->mutex);
  if (user.userId.empty())
    state_->currentUser.reset();
  else
    state_->currentUser = StoreUser{user.userId, user.nick};
}

// --- The game's thread -----------------------------------------------------------------------

void CrossSignInHaoYouCore::MainThreadEventInvoker::Update() {
  if (!state_) return;
  std::deque<SignInResult> results;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->results.empty()) return;
    // The queue is moved out so that results are raised without the lock. Listeners may call
    // CurrentUser or start a login, and both take this mutex.
    results.swap(state_->results);
    // Cleared before the results are raised, so a login that a listener starts keeps its own mark.
    state_->awaitingLogin = false;
  }
  for (const SignInResult& result : results) {
    if (!signInCore) continue;
    engine::Log::InfoFormat(this, "Invoke sign-in completed event in main thread: success = {0}, msg = {1}",
                            result.success, result.message);
    signInCore->OnSignInCompleted(result.success, result.message);
  }
}

void CrossSignInHaoYouCore::MainThreadEventInvoker::OnDestroy() {
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  state_->invokerAlive = false;
  // What is queued is lost with it.
  if (!state_->results.empty()) {
    // With an empty queue the mark stays: a login may still be running, and Append ends the wait
    // when its answer finds no invoker.
    state_->results.clear();
    state_->awaitingLogin = false;
  }
}

void CrossSignInHaoYouCore::AutoSignInSdkWaiter::Start() { StartRoutine("Wait", Wait()); }

engine::Routine CrossSignInHaoYouCore::AutoSignInSdkWaiter::Wait() {
  while (HaoYouInitializer::CurrentSdkState() == SdkStateType::Initializing) {
    engine::Log::Info("Auto sign in waiting for sdk init...", this);
    co_await engine::NextFrame();
  }
  // Each auto sign-in made meanwhile continues once.
  const std::size_t pending = std::exchange(pending_, 0);
  if (signInCore) {
    // Both links are cut before the replay. If AutoSignIn finds the SDK initialising again, it
    // makes a fresh waiter rather than counting on this one, which is about to be destroyed.
    CrossSignInHaoYouCore* core = std::exchange(signInCore, nullptr);
    core->waiter_ = {};
    // Three requests made during initialisation leave pending at 3, so AutoSignIn runs three times
    // and each run gives its own answer.
    for (std::size_t i = 0; i < pending; ++i) {
      engine::Log::InfoFormat(this, "Continue auto sign in after sdk init finished. Current sdk state = {0}",
                              HaoYouInitializer::CurrentSdkState());
      core->AutoSignIn();
    }
  }
  engine::Destroy(gameObject());
}

void CrossSignInHaoYouCore::AutoSignInSdkWaiter::OnDestroy() {
  // A waiter destroyed early must be forgotten, or IsAwaitingResult would stay true for requests
  // nobody will continue.
  if (signInCore && signInCore->waiter_.get() == this) signInCore->waiter_ = {};
}

// The state is shared because the SDK's listener holds it too, and may outlive the core.
CrossSignInHaoYouCore::CrossSignInHaoYouCore() : state_(std::make_shared<SharedState>()) {}

CrossSignInHaoYouCore::~CrossSignInHaoYouCore() {
  // The invoker and the waiter keep plain pointers to the core and live on objects of their own,
  // so the pointers are cleared here.
  if (invoker_) invoker_->signInCore = nullptr;
  if (waiter_) waiter_->signInCore = nullptr;
}

void CrossSignInHaoYouCore::MakeInvoker() {
  engine::GameObject* object = engine::GameObject::Create("HaoYou sign-in event invoker");
  auto* invoker = object->AddComponent<MainThreadEventInvoker>();
  invoker->signInCore = this;
  invoker->state_ = state_;
  {
    std::lock_guard lock(state_->mutex);
    // Until this is set, Append drops results instead of queuing them.
    state_->invokerAlive = true;
  }
  object->world().DontDestroyOnLoad(object);
  invoker_ = invoker;
}

void CrossSignInHaoYouCore::OnEnable() {
  if (IsEditor()) return;
  // The listener is registered once, however many controllers enable the core; later calls only
  // replace a lost invoker.
  if (!loginEventListener_) {
    engine::Log::Info("Set HaoYou sdk user listener");
    loginEventListener_ = std::make_shared<LoginEventListener>(state_);
    MakeInvoker();
    engine::HaoYouSdk::Current().SetUserListener(loginEventListener_);
  } else if (!invoker_) {
    // The invoker went with its world's objects: the results need another.
    MakeInvoker();
  }
}

std::string CrossSignInHaoYouCore::UserText(const StoreUser& user) {
  return "HaoYouUser(userId = " + user.userId + ", nick = " + user.nick + ")";
}

std::optional<CrossSignInHaoYouCore::StoreUser> CrossSignInHaoYouCore::CurrentUser() const {
  std::lock_guard lock(state_->mutex);
  return state_->currentUser;
}

void CrossSignInHaoYouCore::SetCurrentUser(std::optional<StoreUser> user) {
  std::lock_guard lock(state_->mutex);
  state_->currentUser = std::move(user);
}

bool CrossSignInHaoYouCore::IsAwaitingResult() const {
  // Auto sign-ins parked in the waiter count as awaited, although no login was handed to the SDK.
  if (waiter_) return true;
  std::lock_guard lock(state_->mutex);
  return state_->awaitingLogin;
}

void CrossSignInHaoYouCore::AutoSignIn() {
  const SdkStateType state = HaoYouInitializer::CurrentSdkState();
  engine::Log::InfoFormat("Auto sign in. Current sdk state = {0}", state);
  switch (state) {
    case SdkStateType::Success: {
      engine::Log::Info("Sdk init success. Get cached user.");
      const std::optional<engine::HaoYouUser> cached = engine::HaoYouSdk::Current().GetCachedUser();
      if (!cached || cached->userId.empty()) {
        engine::Log::Info("Cached user is null. Auto sign in failed.");
        OnSignInCompleted(false, kNoValidUserMessage);
        return;
      }
      StoreUser user{cached->userId, cached->nick};
      engine::Log::InfoFormat("Get cached user: {0}. Auto sign in success.", UserText(user));
      // Stored before completion is raised, so listeners can read the account at once.
      SetCurrentUser(std::move(user));
      OnSignInCompleted(true, "");
      return;
    }
    case SdkStateType::Initializing: {
      engine::Log::Info("Sdk is initing. Wait for it and continue auto sign-in on finished.");
      if (!waiter_) {
        engine::GameObject* object = engine::GameObject::Create("HaoYou auto sign in sdk waiter");
        object->world().DontDestroyOnLoad(object);
        auto* waiter = object->AddComponent<AutoSignInSdkWaiter>();
        waiter->signInCore = this;
        waiter_ = waiter;
      }
      ++waiter_->pending_;
      return;
    }
    default:
      OnSignInCompleted(false, "");
      return;
  }
}

void CrossSignInHaoYouCore::SignInBySdkPlatform() {
  engine::Log::Info("Sign in by 好游快爆 account");
  if (IsEditor()) {
    engine::Log::Info("Editor: skip HaoYou login to avoid error");
    OnSignInCompleted(true, "");
    return;
  }
  const SdkStateType state = HaoYouInitializer::CurrentSdkState();
  if (state != SdkStateType::Success) {
    OnSignInCompleted(false, engine::Format("SDK未完成初始化（当前：{0}）", state));
    return;
  }
  engine::Log::Info("Login sdk is ready. Call HaoYou login.");
  {
    std::lock_guard lock(state_->mutex);
    // Set before the call because the answer may arrive on the SDK's thread before Login returns.
    // If Append had already dropped it, setting the mark afterwards would leave the wait on for
    // good. The lock is released first, as the listener needs it.
    state_->awaitingLogin = true;
  }
  engine::Status called = engine::HaoYouSdk::Current().Login();
  if (!called.ok()) {
    {
      std::lock_guard lock(state_->mutex);
      // The call itself failed, so the wait ends here and the failure is raised directly, not
      // through the queue.
      state_->awaitingLogin = false;
    }
    engine::Log::WarningFormat("HaoYou login exception: {0}", called.error());
    OnSignInCompleted(false, called.error());
  }
}

void CrossSignInHaoYouCore::SignOut() {
  if (IsEditor()) {
    engine::Log::Info("Editor: skip HaoYou logout to avoid error");
    return;
  }
  const SdkStateType state = HaoYouInitializer::CurrentSdkState();
  if (state != SdkStateType::Success) {
    engine::Log::WarningFormat("Sdk not init. Current state = {0}", state);
    return;
  }
  engine::HaoYouSdk::Current().Logout();
  // Signed out of the store, the account is nobody's here either.
  SetCurrentUser(std::nullopt);
}

CrossSignInUserInfoData CrossSignInHaoYouCore::GetLocalUserInfo() {
  const std::optional<StoreUser> user = CurrentUser();
  if (!user) {
    if (IsEditor()) {
      // The editor's login succeeds without storing a user, so a test account stands in here.
      if (!localUserInfo_.IsValid()) localUserInfo_ = {kEditorTestUserId, kEditorTestUserName};
    } else if (localUserInfo_.IsValid()) {
      localUserInfo_ = {};
    }
  } else if (user->userId != localUserInfo_.UserId) {
    // Rebuilt only when the id differs: with "a" held and "b" reported, both id and name are
    // replaced.
    localUserInfo_ = {user->userId, user->nick};
  }
  return localUserInfo_;
}

}  // namespace wx
