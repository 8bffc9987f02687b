/*
 * Holds the one Apple sign-in manager of a world and stores what a completed sign-in delivers.
 * Login requests end in FailSignIn, whereas CompleteSignIn writes the credential and then raises
 * SignInCompleted with success. The data goes to three places: the user id to the preferences, the
 * identity token and authorization code to the platform's credential store, and the full name to
 * the save data, listed by user id. The savers for the first two are created at first use and kept
 * per world.
 */
#include "platform/signin/apple_sign_in_manager.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/credential_store.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "persistence/values/savables_root.h"

namespace wx {

namespace {

// The pointers start empty and are filled by the Cache...Saver methods, so reading one directly
// may give null.
struct AppleCache {
  SavablesRoot root{AppleSignInManager::kCacheRootKey, SaveLocation::Preferences};
  std::shared_ptr<SavableString> userId;
  std::shared_ptr<SavableCredentialString> identityToken;
  std::shared_ptr<SavableCredentialString> authorizationCode;
};

const engine::PerWorld<AppleCache> caches;
const engine::PerWorld<engine::Ref<AppleSignInManager>> instance;

// Joins the root key, the string mark of SavablesRoot and the child key. Changing any of the three
// would make values already stored under the old key unreachable.
std::string CredentialKey(const char* childKey) {
  return std::string(AppleSignInManager::kCacheRootKey) + std::string(SavablesRoot::kStringMark) + childKey;
}

SavableJsonObject<AppleSignInUserDetailInfoDict> UserDetails() {
  return SavableJsonObject<AppleSignInUserDetailInfoDict>(AppleSignInManager::kUserDetailsKey, SaveLocation::SaveData);
}

}  // namespace

// Find returns null for an unknown id, so an empty entry is stored first and the second Find
// cannot miss. The reference points into the dictionary: use it before changing the dictionary
// again.
AppleSignInUserDetailInfo& AppleSignInUserDetailInfoDict::GetOrCreateDetailInfo(const std::string& userId) {
  if (!Dictionary().Find(userId)) SetKeyValue(userId, AppleSignInUserDetailInfo{});
  return *Dictionary().Find(userId);
}

void AppleSignInUserDetailInfoDict::SetFullName(const std::string& userId, const std::string& fullName) {
  // A copy is changed and stored back, so the new name passes through SetKeyValue. For an unknown
  // id that makes two stores: the empty entry, then the one with the name.
  AppleSignInUserDetailInfo info = GetOrCreateDetailInfo(userId);
  info.fullName = fullName;
  SetKeyValue(userId, info);
}

// The base is told Preferences, but the four methods below work on the credential store, each
// using the key as it is given.
SavableCredentialString::SavableCredentialString(std::string saveKey_, std::optional<std::string> defaultValue_)
    : Savable(std::move(saveKey_), std::move(defaultValue_), SaveLocation::Preferences) {}

bool SavableCredentialString::HasBeenSavedWithKey(const std::string& key) const {
  return engine::CredentialStore::Current().Has(key);
}
std::optional<std::string> SavableCredentialString::Load(const std::string& key) const {
  return engine::CredentialStore::Current().Get(key);
}
void SavableCredentialString::Save(const std::string& key, const std::optional<std::string>& value) {
  // No value means that the entry is removed. An empty string is still a value and is stored as
  // one.
  if (!value) {
    (void)engine::CredentialStore::Current().Delete(key);
    return;
  }
  (void)engine::CredentialStore::Current().Set(key, *value);
}
void SavableCredentialString::Delete(const std::string& key) { (void)engine::CredentialStore::Current().Delete(key); }

AppleSignInManager::AppleSignInManager() {
  // AutoLogin is overloaded, so its address alone would be ambiguous; the cast picks the version
  // without parameters.
  RegisterMessage("AutoLogin", static_cast<void (AppleSignInManager::*)()>(&AppleSignInManager::AutoLogin));
  RegisterMessage("LoginWithAppleId", &AppleSignInManager::LoginWithAppleId);
  RegisterMessage("Logout", &AppleSignInManager::Logout);
}

// Null before the first Awake and after the registered manager is destroyed, so callers have to
// check.
AppleSignInManager* AppleSignInManager::Instance() { return instance->get(); }

bool AppleSignInManager::InstanceLogInfo() {
  AppleSignInManager* manager = Instance();
  return manager && manager->logInfo;
}

void AppleSignInManager::Awake() {
  engine::Ref<AppleSignInManager>& registered = *instance;
  // The newest manager wins and the older one's whole object goes. The comparison with this keeps
  // a manager that is already registered from destroying itself.
  if (registered && registered.get() != this) engine::Destroy(registered->gameObject());
  registered = this;
  // Only an object at the top of the hierarchy is kept across scene loads; under a parent it
  // shares the parent's fate.
  if (!transform()->parent()) world().DontDestroyOnLoad(gameObject());
}

void AppleSignInManager::OnDestroy() {
  engine::Ref<AppleSignInManager>& registered = *instance;
  // A replaced manager may be destroyed after its successor has registered. Clearing only its own
  // entry leaves the successor in place.
  if (registered.get() == this) registered = {};
}

// The argument changes nothing: the attempt fails within the call, so a listener must be added
// beforehand to hear of it.
void AppleSignInManager::AutoLogin(bool /*autoLoginWithAppleId*/) { FailSignIn(""); }
void AppleSignInManager::LoginWithAppleId() { FailSignIn(""); }

void AppleSignInManager::FailSignIn(const std::string& message) {
  if (SignInCompleted.Empty()) return;
  SignInCompleted.Invoke(false, message);
}

void AppleSignInManager::CompleteSignIn(const AppleSignInCredential& credential) {
  // The three values are stored before SignInCompleted is raised, so a listener can already read
  // them through the savers.
  CacheUserIdSaver()->SetValue(credential.userId);
  CacheIdentityTokenSaver()->SetValue(credential.identityToken);
  CacheAuthorizationCodeSaver()->SetValue(credential.authorizationCode);
  // The e-mail address is the player's own: it is not kept.
  if (!credential.fullName.empty()) {
    SavableJsonObject<AppleSignInUserDetailInfoDict> details = UserDetails();
    details.ValueNotNull()->SetFullName(credential.userId, credential.fullName);
  }
  if (logInfo) engine::Log::Info("Apple sign in succeeded: userId = " + credential.userId, this);
  if (SignInCompleted.Empty()) return;
  SignInCompleted.Invoke(true, "");
}

const std::shared_ptr<SavableString>& AppleSignInManager::CacheUserIdSaver() {
  AppleCache& cache = *caches;
  // Created once, then the same saver is returned at every call in this world, with an empty
  // string as the default.
  if (!cache.userId) cache.userId = cache.root.GetChildString("uid", std::string());
  return cache.userId;
}

const std::shared_ptr<SavableCredentialString>& AppleSignInManager::CacheIdentityTokenSaver() {
  AppleCache& cache = *caches;
  if (!cache.identityToken)
    cache.identityToken = std::make_shared<SavableCredentialString>(CredentialKey("id_token"), std::string());
  return cache.identityToken;
}

const std::shared_ptr<SavableCredentialString>& AppleSignInManager::CacheAuthorizationCodeSaver() {
  AppleCache& cache = *caches;
  if (!cache.authorizationCode)
    cache.authorizationCode = std::make_shared<SavableCredentialString>(CredentialKey("auth_code"), std::string());
  return cache.authorizationCode;
}

// Looks the user up without creating an entry, unlike GetOrCreateDetailInfo. The result is a copy,
// so changing it does not alter the saved data.
std::optional<AppleSignInUserDetailInfo> AppleSignInManager::GetSavedUserDetailInfo(const std::string& userId) {
  SavableJsonObject<AppleSignInUserDetailInfoDict> details = UserDetails();
  std::shared_ptr<AppleSignInUserDetailInfoDict> dict = details.ValueNotNull();
  if (const AppleSignInUserDetailInfo* info = dict->Dictionary().Find(userId)) return *info;
  return std::nullopt;
}

}  // namespace wx
