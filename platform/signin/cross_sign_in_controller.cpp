/*
 * Gates sign-in requests from the screens and passes them to one shared core. A request goes
 * through BeginSignIn, which may refuse it, then to the core's method of the same name. The answer
 * returns through the core's SignInCompleted to HandleSignInCompleted, which clears the running
 * flag and raises the screen's events. The core is shared while the flag belongs to each
 * controller, so a controller listening to the core also hears answers to requests another one
 * made.
 */
#include "platform/signin/cross_sign_in_controller.h"

#include <memory>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/signin/cross_sign_in_haoyou_core.h"
#include "platform/signin/cross_sign_in_huawei.h"
#include "platform/signin/cross_sign_in_taptap_core.h"
#include "platform/signin/haoyou_initializer.h"

namespace wx {

namespace {

const engine::PerWorld<std::unique_ptr<CrossSignInCore>> activeCore;

// The back end of the build: the HaoYou store's, or that of the store the build ships through.
std::unique_ptr<CrossSignInCore> MakeSignInCore(const engine::Platform& platform) {
  // The store build is tested first, so it wins whatever the store name says.
  if (platform.storeBuild) return std::make_unique<CrossSignInHaoYouCore>();
  if (platform.store == kTaptapStore) return std::make_unique<CrossSignInTaptapCore>();
  if (platform.store == kHuaweiGameServiceStore) return std::make_unique<CrossSignInCoreHuaweiGameService>();
  if (platform.store == kHuaweiIdStore) return std::make_unique<CrossSignInCoreHuaweiId>();
  return nullptr;
}

}  // namespace

CrossSignInController::CrossSignInController() {
  // Messages are registered under text names, so renaming a method does not rename its message.
  RegisterMessage("AutoSignIn", &CrossSignInController::AutoSignIn);
  RegisterMessage("SignInByGuest", &CrossSignInController::SignInByGuest);
  RegisterMessage("SignInBySdkPlatform", &CrossSignInController::SignInBySdkPlatform);
  RegisterMessage("SignInByWechat", &CrossSignInController::SignInByWechat);
  RegisterMessage("SignInByQQ", &CrossSignInController::SignInByQQ);
  RegisterMessage("SignInByApple", &CrossSignInController::SignInByApple);
  RegisterMessage("SignOut", &CrossSignInController::SignOut);
}

CrossSignInCore* CrossSignInController::ActiveCore() {
  std::unique_ptr<CrossSignInCore>& core = *activeCore;
  if (!core) core = MakeSignInCore(engine::World::Current().platform());
  return core.get();
}

bool CrossSignInController::HasAcceptedAgreement() const { return agreementSaver && agreementSaver->Value() > 0; }

void CrossSignInController::SetIsSigningIn(bool value) {
  isSigningIn_ = value;
  BoolBehaviour::Set(syncIsSigningIn, value);
}

bool CrossSignInController::BeginSignIn(const char* operation) {
  // A missing agreement raises two events: onFail with an empty text, then
  // onFailForNotAcceptAgreement.
  if (!HasAcceptedAgreement()) {
    if (logInfo) engine::Log::Info("Sign in failed: has not accepted agreement.", this);
    HandleSignInCompleted(nullptr, false, "");
    onFailForNotAcceptAgreement.Invoke();
    return false;
  }
  if (std::string_view(operation) == "AutoSignIn" && logInfo) {
    CrossSignInCore* core = ActiveCore();
    engine::Log::InfoFormat(this, "{0} core = {1}", operation, core ? core->ToString() : std::string("null"));
  }
  if (!ActiveCore()) {
    HandleSignInCompleted(nullptr, false, kNoCoreMessage);
    return false;
  }
  // The refusal raises onFail directly. HandleSignInCompleted would also clear the flag, which
  // still belongs to the attempt that is running.
  if (isSigningIn_) {
    engine::Log::WarningFormat(this, "{0} refused: a sign-in is running.", operation);
    onFail.Invoke(kSignInRunningMessage);
    return false;
  }
  OnSignInStarted();
  return true;
}

void CrossSignInController::OnSignInStarted() {
  if (logInfo) engine::Log::Info("Sign in started", this);
  // Both steps must precede the call into the core: it may answer before that call returns, as an
  // unsupported method does. The listener has to be in place by then, and a flag raised afterwards
  // would outlive its answer.
  TryToEnableActiveCore();
  SetIsSigningIn(true);
  onSignInStarted.Invoke();
}

void CrossSignInController::TryToEnableActiveCore() {
  CrossSignInCore* core = ActiveCore();
  // The guard keeps this controller to a single listener; a second one would raise each answer
  // twice on the screen.
  if (activeCoreEnabled_ || !core) return;
  core->logInfo = logInfo;
  core->OnEnable();
  completedHandler_ = core->SignInCompleted.Add(
      [this](CrossSignInCore* from, bool success, std::string errorMessage) {
        HandleSignInCompleted(from, success, errorMessage);
      },
      this);
  activeCoreEnabled_ = true;
}

void CrossSignInController::AutoSignIn() {
  if (BeginSignIn("AutoSignIn")) ActiveCore()->AutoSignIn();
}
void CrossSignInController::SignInByGuest() {
  if (BeginSignIn("SignInByGuest")) ActiveCore()->SignInByGuest();
}
void CrossSignInController::SignInBySdkPlatform() {
  if (BeginSignIn("SignInBySdkPlatform")) ActiveCore()->SignInBySdkPlatform();
}
void CrossSignInController::SignInByWechat() {
  if (BeginSignIn("SignInByWechat")) ActiveCore()->SignInByWechat();
}
void CrossSignInController::SignInByQQ() {
  if (BeginSignIn("SignInByQQ")) ActiveCore()->SignInByQQ();
}
void CrossSignInController::SignInByApple() {
  if (BeginSignIn("SignInByApple")) ActiveCore()->SignInByApple();
}

void CrossSignInController::SignOut() {
  CrossSignInCore* core = ActiveCore();
  if (!core) return;
  // Signing out needs neither the agreement nor an idle controller, and it leaves the running flag
  // alone.
  TryToEnableActiveCore();
  core->SignOut();
  onSignOutStarted.Invoke();
}

CrossSignInUserInfoData CrossSignInController::GetLocalUserInfo() {
  CrossSignInCore* core = ActiveCore();
  return core ? core->GetLocalUserInfo() : CrossSignInUserInfoData{};
}

void CrossSignInController::HandleSignInCompleted(CrossSignInCore* /*core*/, bool success,
                                                  const std::string& errorMessage) {
  if (logInfo)
    engine::Log::InfoFormat(this, "Sign in completed: success = {0}, errorMessage = {1}", success, errorMessage);
  // The flag drops before the events go out, so a handler that retries from onFail is not refused
  // as a second request.
  SetIsSigningIn(false);
  if (success)
    onSuccess.Invoke();
  else
    onFail.Invoke(errorMessage);
}

void CrossSignInController::Update() {
  // An answer the core lost never completes: the screen stops waiting for it.
  if (!isSigningIn_ || !activeCoreEnabled_) return;
  CrossSignInCore* core = ActiveCore();
  // A core still waiting for its platform keeps the flag up. Otherwise the flag is cleared with a
  // warning only; neither onSuccess nor onFail is raised.
  if (core && core->IsAwaitingResult()) return;
  engine::Log::Warning("Sign in ended without an answer.", this);
  SetIsSigningIn(false);
}

void CrossSignInController::StopListening() {
  // The stored pointer is read instead of calling ActiveCore, so that tearing down a screen never
  // creates a core.
  if (CrossSignInCore* core = activeCore->get()) {
    core->OnDisable();
    core->SignInCompleted.Remove(completedHandler_);
  }
  completedHandler_ = {};
  activeCoreEnabled_ = false;
}

void CrossSignInController::OnDisable() { StopListening(); }
void CrossSignInController::OnDestroy() { StopListening(); }

}  // namespace wx
