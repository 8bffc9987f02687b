/*
 * Answers a sign-out request with a logged warning and changes no state.
 */
#include "platform/signin/cross_sign_in_huawei.h"

#include "engine/log.h"

namespace wx {

void CrossSignInCoreHuaweiGameService::SignOut() {
  engine::Log::Warning("HuaWei GameService doesn't support sign out.");
}

}  // namespace wx
