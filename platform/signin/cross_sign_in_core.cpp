/*
 * Turns a request for a method the core lacks into an ordinary failed completion, so listeners
 * still get an answer.
 */
#include "platform/signin/cross_sign_in_core.h"

#include "engine/log.h"

namespace wx {

void CrossSignInCore::OnSignInCompletedWithUnsupportedSignInMethod(const std::string& signInMethod) {
  engine::Log::Warning("Doesn't support " + signInMethod);
  OnSignInCompleted(false, kUnsupportedSignInMethodMessage);
}

}  // namespace wx
