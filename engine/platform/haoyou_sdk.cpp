#include "engine/platform/haoyou_sdk.h"

#include <utility>

#include "engine/format.h"
#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<std::unique_ptr<HaoYouSdk>> sdks;
}  // namespace

std::string HaoYouUser::ToString() const {
  return "HaoYouUser{userId=" + userId + ", nick=" + nick + ", accessToken=" + accessToken + "}";
}

HaoYouSdk& HaoYouSdk::Current() {
  std::unique_ptr<HaoYouSdk>& sdk = *sdks;
  if (!sdk) sdk = std::make_unique<HaoYouSdk>();
  return *sdk;
}

HaoYouSdk::HaoYouSdk() : world_(&World::Current()) {}

HaoYouSdk::~HaoYouSdk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void HaoYouSdk::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

HaoYouAnswer HaoYouSdk::NextAnswer(HaoYouRequest request) {
  std::lock_guard lock(mutex_);
  for (auto it = scripted_.begin(); it != scripted_.end(); ++it)
    if (it->first == request) {
      HaoYouAnswer answer = std::move(it->second);
      scripted_.erase(it);
      return answer;
    }
  return HaoYouAnswer::Succeed();
}

void HaoYouSdk::Post(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void HaoYouSdk::Run() {
  // The listeners log into the world that made the request.
  WorldScope scope(*world_);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !tasks_.empty()); });
    if (stopping_) break;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

namespace {

// An answer to a listener of success or failure (the login module's initialisation and the
// achievements' requests).
template <class Listener>
void Answer(Listener& listener, const HaoYouAnswer& answer) {
  if (answer.kind == HaoYouAnswer::Kind::Success)
    listener.OnSuccess();
  else if (answer.kind == HaoYouAnswer::Kind::Cancel)
    listener.OnFail(HaoYouSdk::kCancelCode, HaoYouSdk::kCancelMessage);
  else
    listener.OnFail(answer.code, answer.message);
}

bool Answers(const HaoYouAnswer& answer) {
  return answer.kind != HaoYouAnswer::Kind::Silent && answer.kind != HaoYouAnswer::Kind::Throw;
}

}  // namespace

void HaoYouSdk::InitLogin(const std::string& appKey, int orientation, std::shared_ptr<HaoYouInitListener> listener) {
  Record(Format("InitLogin({0}, {1})", appKey, orientation));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::InitLogin);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

void HaoYouSdk::SetUserListener(std::shared_ptr<HaoYouUserListener> listener) {
  Record("SetUserListener");
  std::lock_guard lock(mutex_);
  userListener_ = std::move(listener);
}

Status HaoYouSdk::Login() {
  Record("Login");
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::Login);
  if (answer.kind == HaoYouAnswer::Kind::Throw) return Error{answer.message};
  if (answer.kind == HaoYouAnswer::Kind::Silent) return {};
  std::shared_ptr<HaoYouUserListener> listener;
  HaoYouUser account;
  {
    std::lock_guard lock(mutex_);
    listener = userListener_;
    account = answer.user.value_or(defaultAccount_);
  }
  if (!listener) return {};
  Post([this, listener = std::move(listener), answer = std::move(answer), account = std::move(account)] {
    switch (answer.kind) {
      case HaoYouAnswer::Kind::Success: {
        {
          std::lock_guard lock(mutex_);
          cachedUser_ = account;
        }
        listener->OnLoginSuccess(account);
        break;
      }
      case HaoYouAnswer::Kind::Cancel:
        listener->OnLoginFailed(kCancelCode, kCancelMessage);
        break;
      default:
        listener->OnLoginFailed(answer.code, answer.message);
        break;
    }
  });
  return {};
}

std::optional<HaoYouUser> HaoYouSdk::GetCachedUser() const {
  std::lock_guard lock(mutex_);
  return cachedUser_;
}

void HaoYouSdk::Logout() {
  std::lock_guard lock(mutex_);
  calls_.push_back("Logout");
  cachedUser_.reset();
}

void HaoYouSdk::InitAchievements(const std::string& gameId, std::shared_ptr<HaoYouAchievementListener> listener) {
  Record(Format("InitAchievements({0})", gameId));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::InitAchievements);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

void HaoYouSdk::IncrementAchievement(const std::string& achievementId, int step,
                                     std::shared_ptr<HaoYouAchievementListener> listener) {
  Record(Format("IncrementAchievement({0}, {1})", achievementId, step));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::IncrementAchievement);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

void HaoYouSdk::OpenAchievementPanel() {
  std::lock_guard lock(mutex_);
  calls_.push_back("OpenAchievementPanel");
  panelShown_ = true;
}

void HaoYouSdk::ReleaseAchievements() { Record("ReleaseAchievements"); }

void HaoYouSdk::Script(HaoYouRequest request, HaoYouAnswer answer) {
  std::lock_guard lock(mutex_);
  scripted_.emplace_back(request, std::move(answer));
}

void HaoYouSdk::SetDefaultAccount(HaoYouUser user) {
  std::lock_guard lock(mutex_);
  defaultAccount_ = std::move(user);
}

void HaoYouSdk::SetCachedUser(std::optional<HaoYouUser> user) {
  std::lock_guard lock(mutex_);
  cachedUser_ = std::move(user);
}

void HaoYouSdk::SwitchAccount(HaoYouUser user) {
  // The store switches in its own turn, after what it answered before.
  Post([this, user = std::move(user)] {
    std::shared_ptr<HaoYouUserListener> listener;
    {
      std::lock_guard lock(mutex_);
      cachedUser_ = user;
      listener = userListener_;
    }
    if (listener) listener->OnSwitchUser(user);
  });
}

void HaoYouSdk::HoldCallbacks() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void HaoYouSdk::ReleaseCallbacks() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  wake_.notify_all();
}

void HaoYouSdk::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || held_ || (tasks_.empty() && !running_); });
}

std::vector<std::string> HaoYouSdk::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

bool HaoYouSdk::AchievementPanelShown() const {
  std::lock_guard lock(mutex_);
  return panelShown_;
}

}  // namespace engine
