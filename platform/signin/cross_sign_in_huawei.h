#pragma once
// The sign-in back ends of the builds for Huawei's app store, one for each of Huawei's account
// services: its game service and the Huawei account (Huawei ID). Huawei's services are absent on
// this machine: the platform sign-ins do nothing and raise no completion, only the unsupported
// methods fail (with "不支持此种登录方式") and the game service warns that it cannot sign out.
#include <string>

#include "flow/switches/switch_condition.h"
#include "platform/signin/cross_sign_in_core.h"

namespace wx {

class CrossSignInCoreHuawei : public CrossSignInCore {
 public:
  void OnEnable() override {}
  void OnDisable() override {}
  void SignInByApple() override { OnSignInCompletedWithUnsupportedSignInMethod("SignInByApple"); }
  void SignInByGuest() override { OnSignInCompletedWithUnsupportedSignInMethod("SignInByGuest"); }
  void SignInByQQ() override { OnSignInCompletedWithUnsupportedSignInMethod("SignInByQQ"); }
  void SignInByWechat() override { OnSignInCompletedWithUnsupportedSignInMethod("SignInByWechat"); }
  // A copy of the signed-in Huawei user; invalid while Huawei's services are absent.
  CrossSignInUserInfoData GetLocalUserInfo() override { return localUserInfoData; }

 protected:
  CrossSignInCoreHuawei() = default;
  CrossSignInUserInfoData localUserInfoData;
};

class CrossSignInCoreHuaweiGameService : public CrossSignInCoreHuawei {
 public:
  void AutoSignIn() override { SignInBySdkPlatform(); }
  // The game service's sign-in: nothing while it is absent.
  void SignInBySdkPlatform() override {}
  void SignOut() override;
  std::string ToString() const override { return "CrossSignInCoreHuaweiGameService"; }
};

class CrossSignInCoreHuaweiId : public CrossSignInCoreHuawei {
 public:
  void AutoSignIn() override {}
  // The Huawei ID sign-in: nothing while it is absent.
  void SignInBySdkPlatform() override {}
  void SignOut() override {}
  std::string ToString() const override { return "CrossSignInCoreHuaweiId"; }
};

// Met when the Huawei SDK is active, which it never is here.
class SwitchConditionHuaWei : public SwitchCondition {
 public:
  bool negateResult = false;
  bool HasMetCondition() const override { return negateResult; }
  std::string ConditionDescription() const override {
    return std::string(negateResult ? "【未】" : "已") + "激活华为SDK";
  }
};

}  // namespace wx
