#pragma once
// The front door of sign-in, placed on sign-in screens and bound to their buttons: it checks that
// the player accepted the user agreement, hands each request to the active core, keeps the flag
// that says a sign-in is running and raises the screen's events. A request made while another
// runs is refused, not forwarded.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/typed_events.h"
#include "persistence/values/savable_int_asset.h"
#include "platform/signin/cross_sign_in_core.h"

namespace wx {

// The stores (engine::Platform::store) whose builds have a sign-in back end of their own.
inline constexpr const char* kTaptapStore = "taptap";
inline constexpr const char* kHuaweiGameServiceStore = "huawei-game-service";
inline constexpr const char* kHuaweiIdStore = "huawei-id";

class CrossSignInController : public engine::Behaviour, public ICrossSignIn {
 public:
  // The message of a request made while another is running.
  static constexpr const char* kSignInRunningMessage = "正在登录，请稍候";
  // The message of a request without a core.
  static constexpr const char* kNoCoreMessage = "没有适用的登录功能模块";

  // The saved flag that the player accepted the user agreement (above 0). Without it no sign-in
  // runs: an agreement that cannot be read counts as not accepted.
  engine::Ref<SavableIntAsset> agreementSaver;
  engine::SceneEvent<void> onSignInStarted;
  engine::SceneEvent<void> onSuccess;
  StringEvent onFail;
  engine::SceneEvent<void> onFailForNotAcceptAgreement;
  engine::SceneEvent<void> onSignOutStarted;
  engine::Ref<BoolBehaviour> syncIsSigningIn;
  bool logInfo = false;

  CrossSignInController();

  // The one core of the run, made at the first read when this build has one (the HaoYou store's
  // build, or one whose store has a sign-in back end); none otherwise (and the next read tries
  // again). It lives until the world ends.
  static CrossSignInCore* ActiveCore();

  bool HasAcceptedAgreement() const;
  bool IsSigningIn() const { return isSigningIn_; }
  void SetIsSigningIn(bool value);

  void AutoSignIn() override;
  void SignInByGuest() override;
  void SignInBySdkPlatform() override;
  void SignInByWechat() override;
  void SignInByQQ() override;
  void SignInByApple() override;
  void SignOut() override;
  CrossSignInUserInfoData GetLocalUserInfo() override;

  // The listener on the core's SignInCompleted; the controller's own failures come here with none.
  void HandleSignInCompleted(CrossSignInCore* core, bool success, const std::string& errorMessage);

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The steps every sign-in takes; false when it was not forwarded.
  bool BeginSignIn(const char* operation);
  void OnSignInStarted();
  void TryToEnableActiveCore();
  void StopListening();

  bool activeCoreEnabled_ = false;
  bool isSigningIn_ = false;
  engine::HandlerId completedHandler_;
};

}  // namespace wx
