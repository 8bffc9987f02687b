/*
 * Keeps one platform object per world and answers logins and checks from scripted queues, falling
 * back to success and code 500 when these are empty. Both login calls share one private method and
 * differ in the fallback account they pass. The account changes at once, while the callback waits
 * in the main-thread queue.
 */
#include "engine/platform/taptap_sdk.h"

#include <climits>
#include <memory>
#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<std::unique_ptr<TapTapSdk>> sdks;
}  // namespace

TapTapSdk& TapTapSdk::Current() {
  std::unique_ptr<TapTapSdk>& sdk = *sdks;
  if (!sdk) sdk = std::make_unique<TapTapSdk>(World::Current());
  return *sdk;
}

void TapTapSdk::Init(TapTapClientConfig config) {
  if (!present_) return;
  config_ = std::move(config);
  initialized_ = true;
}

void TapTapSdk::Login(std::optional<TapTapAccount> fallback, LoginCallback completed) {
  if (!completed) return;
  if (!present_) {
    world_->mainThread().Post([completed = std::move(completed)] { completed(false, ""); });
    return;
  }
  LoginAnswer answer;
  if (!logins_.empty()) {
    answer = std::move(logins_.front());
    logins_.pop_front();
  }
  // An account in the answer wins over the fallback; a failed login also signs out whoever was
  // signed in.
  if (answer.success) {
    account_ = answer.account ? std::move(answer.account) : std::move(fallback);
  } else {
    account_.reset();
  }
  world_->mainThread().Post([completed = std::move(completed), success = answer.success,
                             message = std::move(answer.errorMessage)] { completed(success, message); });
}

void TapTapSdk::LoginWithTapTap(std::vector<std::string> /*permissions*/, LoginCallback completed) {
  Login(TapTapAccount{kDefaultUserId, kDefaultUserName}, std::move(completed));
}

void TapTapSdk::LoginAnonymously(std::string anonymousUserId, LoginCallback completed) {
  Login(TapTapAccount{std::move(anonymousUserId), ""}, std::move(completed));
}

void TapTapSdk::Logout() {
  if (!present_) return;
  account_.reset();
}

void TapTapSdk::StartAntiAddiction(std::string userId, bool /*useAgeRange*/, VerifyCallback completed) {
  if (!present_) return;
  verifyUserId_ = std::move(userId);
  // Runs count from 1, as 0 means no check. If run 2 replaces run 1 before its answer is
  // delivered, the first task finds 2 and drops out.
  const int run = ++verifyCount_;
  verifyRun_ = run;
  int code = 500;
  if (!verifyCodes_.empty()) {
    code = verifyCodes_.front();
    verifyCodes_.pop_front();
  }
  world_->mainThread().Post([this, run, code, completed = std::move(completed)] {
    // A stopped or replaced check never answers.
    if (verifyRun_ != run) return;
    // Cleared before the callback, so that a check started inside it keeps its own number.
    verifyRun_ = 0;
    if (completed) completed(code);
  });
}

void TapTapSdk::StopAntiAddiction() { verifyRun_ = 0; }

void TapTapSdk::UnlockAchievement(const std::string& achievementId) {
  if (present_) unlocked_.insert(achievementId);
}

void TapTapSdk::IncrementAchievement(const std::string& achievementId, int step) {
  if (!present_ || step <= 0) return;
  // A new id starts at 0 and steps are positive, so the subtraction cannot overflow: INT_MAX - 5
  // plus 10 gives INT_MAX.
  int& steps = steps_[achievementId];
  // Saturates: a step from a scene never wraps the count.
  steps = step > INT_MAX - steps ? INT_MAX : steps + step;
}

void TapTapSdk::ShowAchievements() {
  if (present_) ++panelsShown_;
}

int TapTapSdk::AchievementSteps(const std::string& achievementId) const {
  const auto found = steps_.find(achievementId);
  return found == steps_.end() ? 0 : found->second;
}

}  // namespace engine
