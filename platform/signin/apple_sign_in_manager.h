#pragma once
// Sign in with Apple, for the online login's Apple-account sign-in, and the cache it leaves: the
// Apple user id in the preferences, the identity token and authorization code in the platform's
// protected credential store (never in the preferences or the save document, never uploaded or
// logged), and the users' full names in the save document. This machine offers no Apple
// sign-in: both sign-ins fail at once, and the cache is only read.
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/json.h"
#include "flow/switches/switch_condition.h"
#include "framework/containers/serializable_dictionary.h"
#include "persistence/values/savable.h"
#include "persistence/values/savable_json_object.h"
#include "persistence/values/savable_string.h"

namespace wx {

struct AppleSignInUserDetailInfo {
  std::string email;
  std::string fullName;
  std::string ToString() const {
    return "AppleSignInUserDetailInfo(Email: " + email + ", Full Name: " + fullName + ")";
  }
  bool operator==(const AppleSignInUserDetailInfo&) const = default;
};
ENGINE_JSON_FIELDS(AppleSignInUserDetailInfo, email, fullName);

// The users' details by Apple user id.
class AppleSignInUserDetailInfoDict : public SerializableDictionary<std::string, AppleSignInUserDetailInfo> {
 public:
  void SetFullName(const std::string& userId, const std::string& fullName);

 private:
  AppleSignInUserDetailInfo& GetOrCreateDetailInfo(const std::string& userId);
};

// A saved text in the platform's protected credential store, read and written like any saved
// text.
class SavableCredentialString : public Savable<std::optional<std::string>> {
 public:
  SavableCredentialString(std::string saveKey_, std::optional<std::string> defaultValue_);

 protected:
  bool HasBeenSavedWithKey(const std::string& key) const override;
  std::optional<std::string> Load(const std::string& key) const override;
  void Save(const std::string& key, const std::optional<std::string>& value) override;
  void Delete(const std::string& key) override;
  bool IsSameValue(const std::optional<std::string>& a, const std::optional<std::string>& b) const override {
    return a == b;
  }
};

// What a platform's Apple sign-in hands back.
struct AppleSignInCredential {
  std::string userId;
  std::string identityToken;
  std::string authorizationCode;
  std::string email;
  std::string fullName;
};

class AppleSignInManager : public engine::Behaviour {
 public:
  static constexpr const char* kCacheRootKey = "apple_sign_in";
  static constexpr const char* kUserDetailsKey = "apple_sign_in_user_details";

  bool includeEmail = true;
  bool includeFullName = true;
  bool signInByCredentialStateEnabled = false;
  bool ignorePasswordCredential = true;
  bool logInfo = false;

  // (success, errorMessage), once per sign-in, on the game's thread; it carries no user data.
  engine::Event<bool, std::string> SignInCompleted;

  AppleSignInManager();

  static AppleSignInManager* Instance();
  static bool InstanceLogInfo();
  // Whether this platform offers Apple sign-in.
  static bool IsAvailable() { return false; }

  void AutoLogin() { AutoLogin(false); }
  virtual void AutoLogin(bool autoLoginWithAppleId);
  virtual void LoginWithAppleId();
  void Logout() {}

  static const std::shared_ptr<SavableString>& CacheUserIdSaver();
  static const std::shared_ptr<SavableCredentialString>& CacheIdentityTokenSaver();
  static const std::shared_ptr<SavableCredentialString>& CacheAuthorizationCodeSaver();
  // The user's saved details, or none; reading makes an empty dictionary when none is saved.
  static std::optional<AppleSignInUserDetailInfo> GetSavedUserDetailInfo(const std::string& userId);

  // The newest manager wins: an older one loses its whole object.
  void Awake() override;
  void OnDestroy() override;

 protected:
  // A platform's successful sign-in: the cache is filled, then SignInCompleted(true, "").
  void CompleteSignIn(const AppleSignInCredential& credential);
  void FailSignIn(const std::string& message);
};

// Met where the platform offers Apple sign-in.
class SwitchConditionAppleSignInEnabled : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return AppleSignInManager::IsAvailable(); }
  std::string ConditionDescription() const override { return "已激活Sign in with Apple功能"; }
};

}  // namespace wx
