/*
 * Keeps one atomic SDK state per world and moves it from Initializing to Success or Fail, at once
 * in the editor, otherwise through a listener that the SDK calls. The listener shares ownership of
 * the state and holds no pointer to the initializer, so a late answer still writes to live memory.
 * Start then either initialises the achievements directly or waits for the active core's
 * SignInCompleted.
 */
#include "platform/signin/haoyou_initializer.h"

#include "engine/log.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/world.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/store/haoyou_achievement_manager.h"

namespace wx {

namespace {

const engine::PerWorld<std::shared_ptr<HaoYouInitializer::SdkState>> sdkStates;

// The login module's answer to its initialisation, on the SDK's thread.
class LoginInitListener : public engine::HaoYouInitListener {
 public:
  LoginInitListener(bool logInfo, std::shared_ptr<HaoYouInitializer::SdkState> state)
      : logInfo_(logInfo), state_(std::move(state)) {}
  void OnSuccess() override {
    state_->store(HaoYouInitializer::SdkStateType::Success);
    if (logInfo_) engine::Log::Info("Init login sdk succeeded.");
  }
  void OnFail(int code, const std::string& message) override {
    state_->store(HaoYouInitializer::SdkStateType::Fail);
    engine::Log::WarningFormat("Init login sdk failed: code = {0}, msg = {1}", code, message);
  }

 private:
  const bool logInfo_;
  const std::shared_ptr<HaoYouInitializer::SdkState> state_;
};

}  // namespace

// Made on first use, so a reader that comes before Start gets NotInitialized instead of a null
// pointer.
const std::shared_ptr<HaoYouInitializer::SdkState>& HaoYouInitializer::State() {
  std::shared_ptr<SdkState>& state = *sdkStates;
  if (!state) state = std::make_shared<SdkState>(SdkStateType::NotInitialized);
  return state;
}

bool HaoYouInitializer::LoginSdkEnabled() { return engine::World::Current().platform().storeBuild; }

void HaoYouInitializer::Start() {
  // Stored before the SDK is called, so that it cannot overwrite an answer arriving on the SDK's
  // thread.
  SetCurrentSdkState(SdkStateType::Initializing);
  if (world().platform().isEditor)
    SetCurrentSdkState(SdkStateType::Success);
  else
    InitLoginSdk();
  if (!achievementManager) return;
  CrossSignInCore* core = CrossSignInController::ActiveCore();
  if (!core) {
    achievementManager->Init(gameId);
    return;
  }
  core->SignInCompleted.Add(this, &HaoYouInitializer::HandleCrossSignInCompleted);
}

void HaoYouInitializer::InitLoginSdk() {
  const int orientation = useLandscapeUi ? 0 : 1;
  // State() is looked up here, on the game's thread, so the listener needs no current world when
  // it answers.
  auto listener = std::make_shared<LoginInitListener>(logInfo, State());
  engine::Log::InfoFormat(this, "Init HaoYou sdk: game id = {0}, orientation = {1}", gameId, orientation);
  engine::HaoYouSdk::Current().InitLogin(gameId, orientation, std::move(listener));
}

void HaoYouInitializer::HandleCrossSignInCompleted(CrossSignInCore* core, bool success,
                                                   const std::string& /*errorMessage*/) {
  // A failed sign-in returns before the removal below, so the next attempt is still heard.
  if (!success || !achievementManager) return;
  engine::Log::Info("User sign in completed. Init achievement.", this);
  achievementManager->Init(gameId);
  if (core) core->SignInCompleted.Remove(this, &HaoYouInitializer::HandleCrossSignInCompleted);
}

}  // namespace wx
