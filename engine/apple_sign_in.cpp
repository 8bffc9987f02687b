/*
 * Holds one manager pointer per world, not owned, and a map of saved details keyed by user id; the
 * base silent sign-in does nothing but report failure through SignInCompleted.
 */
#include "engine/apple_sign_in.h"

#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<AppleSignInManager*> instance;
}  // namespace

AppleSignInManager* AppleSignInManager::Instance() { return *instance; }
void AppleSignInManager::SetInstance(AppleSignInManager* manager) { *instance = manager; }

void AppleSignInManager::AutoLogin(bool /*autoLoginWithAppleId*/) { SignInCompleted.Invoke(false, std::string()); }

// Returns a copy, so a later save does not change it.
std::optional<AppleUserDetailInfo> AppleSignInManager::GetSavedUserDetailInfo(const std::string& userId) const {
  auto found = details_.find(userId);
  if (found == details_.end()) return std::nullopt;
  return found->second;
}

void AppleSignInManager::SaveUserDetailInfo(const std::string& userId, AppleUserDetailInfo info) {
  details_[userId] = std::move(info);
}

}  // namespace engine
