/*
 * Passes achievement calls on to the HaoYou SDK and keeps one readiness flag per world. Init gives
 * the SDK a listener that shares the flag and sets it on success; in the editor Init sets it at
 * once. IsReady reads the flag, and OnApplicationQuit releases the service only if it is set. In
 * the editor no call gets as far as the SDK.
 */
#include "platform/store/haoyou_achievement_manager.h"

#include <atomic>
#include <memory>

#include "engine/log.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/world.h"

namespace wx {

namespace {

using ReadyFlag = std::shared_ptr<std::atomic<bool>>;
const engine::PerWorld<ReadyFlag> readyFlags;

const ReadyFlag& Ready() {
  ReadyFlag& flag = *readyFlags;
  // Made on first use, so a world where Init has not run reads as not ready.
  if (!flag) flag = std::make_shared<std::atomic<bool>>(false);
  return flag;
}

bool IsEditor() { return engine::World::Current().platform().isEditor; }

class InitListener : public engine::HaoYouAchievementListener {
 public:
  // The listener takes its own share of the flag, which keeps the flag alive until the answer
  // arrives and spares OnSuccess a lookup of the current world from the store's thread.
  explicit InitListener(ReadyFlag ready) : ready_(std::move(ready)) {}
  void OnSuccess() override {
    engine::Log::Info("Achievement init success");
    ready_->store(true);
  }
  void OnFail(int code, const std::string& message) override {
    HaoYouAchievementManager::LogOperationFailed("init", code, message);
  }

 private:
  const ReadyFlag ready_;
};

class IncrementListener : public engine::HaoYouAchievementListener {
 public:
  void OnSuccess() override { engine::Log::Info("Achievement increment success"); }
  void OnFail(int code, const std::string& message) override {
    HaoYouAchievementManager::LogOperationFailed("increment", code, message);
  }
};

}  // namespace

bool HaoYouAchievementManager::IsReady() { return Ready()->load(); }

void HaoYouAchievementManager::Init(const std::string& gameId) {
  engine::Log::Info("Achievement init", this);
  if (IsEditor()) {
    Ready()->store(true);
    return;
  }
  engine::HaoYouSdk::Current().InitAchievements(gameId, std::make_shared<InitListener>(Ready()));
}

void HaoYouAchievementManager::Increment(const std::string& achievementId, int step) {
  engine::Log::InfoFormat(this, "{0} {1} by {2}", "Increment", achievementId, step);
  if (IsEditor()) return;
  engine::HaoYouSdk::Current().IncrementAchievement(achievementId, step, std::make_shared<IncrementListener>());
}

void HaoYouAchievementManager::OpenAchievementPanel() {
  if (IsEditor()) return;
  engine::HaoYouSdk::Current().OpenAchievementPanel();
}

void HaoYouAchievementManager::LogOperationFailed(const std::string& operationName, int code,
                                                  const std::string& message) {
  engine::Log::InfoFormat("Achievement {0} failed: code = {1}, msg = {2}", operationName, code, message);
}

void HaoYouAchievementManager::OnApplicationQuit() {
  // The editor needs its own check: Init sets the flag there without starting the service, so
  // readiness alone would let the release through.
  if (IsEditor() || !IsReady()) return;
  engine::HaoYouSdk::Current().ReleaseAchievements();
}

}  // namespace wx
