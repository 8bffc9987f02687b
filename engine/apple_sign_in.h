#pragma once
// The platform's Apple sign-in as the game reaches it. This machine has no Apple sign-in: no
// manager is registered (Instance() is none) unless a front end or a test registers one, and the
// plain manager's silent sign-in fails at once with an empty message.
#include <map>
#include <optional>
#include <string>

#include "engine/event.h"

namespace engine {

struct AppleUserDetailInfo {
  std::string email;
  std::string fullName;
};

class AppleSignInManager {
 public:
  virtual ~AppleSignInManager() = default;
  // The current world's manager, or none. The manager must outlive its registration.
  static AppleSignInManager* Instance();
  static void SetInstance(AppleSignInManager* manager);
  // Whether this machine offers Apple sign-in at all.
  static bool IsAvailable() { return false; }

  // (success, errorMessage) of a sign-in.
  Event<bool, std::string> SignInCompleted;
  // The Apple user id and identity token of the last sign-in, as saved.
  std::string CacheUserIdSaver;
  std::string CacheIdentityTokenSaver;

  // A silent sign-in with the saved Apple id; reports SignInCompleted.
  virtual void AutoLogin(bool autoLoginWithAppleId);
  // The saved details of the user, or none.
  std::optional<AppleUserDetailInfo> GetSavedUserDetailInfo(const std::string& userId) const;
  void SaveUserDetailInfo(const std::string& userId, AppleUserDetailInfo info);

 private:
  std::map<std::string, AppleUserDetailInfo> details_;
};

}  // namespace engine
