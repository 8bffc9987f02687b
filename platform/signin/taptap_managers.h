#pragma once
// The TapTap services of the builds published on TapTap: the login manager (with the account or
// as a guest), the anti-addiction check that a signed-in player passes before playing, the
// achievements, the start-up with the game's client settings, and the conditions that scenes
// switch on. Each manager is a single instance placed in a scene, never made on demand. The
// platform answers through engine::TapTapSdk, on the game's thread, never inside the call.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/result.h"
#include "flow/switches/switch_condition.h"
#include "framework/singletons/global_nullable_singleton_behaviour.h"

namespace wx {

// The settings a TapTap build reads at start, from the environment or from a settings file kept
// outside the repository: never from a scene, never written in the code. The token is a
// credential: never logged.
struct TaptapClientSettings {
  // Environment variables: the token, whether the anti-addiction check is mandatory ("true" or
  // "false"), and the path of a settings file of "key=value" lines with the keys client_token and
  // anti_addiction_required (the environment's own values win over the file's).
  static constexpr const char* kTokenVariable = "WUXING_TAPTAP_CLIENT_TOKEN";
  static constexpr const char* kAntiAddictionRequiredVariable = "WUXING_TAPTAP_ANTI_ADDICTION_REQUIRED";
  static constexpr const char* kFileVariable = "WUXING_TAPTAP_SETTINGS";
  // A settings file longer than this is refused unread.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024;

  std::string clientToken;
  // Without an anti-addiction manager a sign-in then fails instead of skipping the check. The
  // default fails closed.
  bool antiAddictionRequired = true;

  // The settings of the current world (the defaults until Set).
  static const TaptapClientSettings& Current();
  static void Set(TaptapClientSettings settings);
  // Reads the settings through `getVariable` (the environment's getenv, or a test's table), or
  // says what is wrong with them.
  static engine::Result<TaptapClientSettings> Load(
      const std::function<std::optional<std::string>(const char* name)>& getVariable);
};

class TaptapLoginManager : public GlobalNullableSingletonBehaviour<TaptapLoginManager> {
 public:
  using BasicEventHandler = engine::Event<TaptapLoginManager*>;
  // (loginManager, success, errorMessage)
  using LoginCompletedEventHandler = engine::Event<TaptapLoginManager*, bool, std::string>;

  // What the login asks the player to share.
  struct PermissionsConfig {
    enum class ProfileType { PublicProfile = 0, BasicInfo = 1 };
    ProfileType profileType = ProfileType::PublicProfile;
    bool allowUserFriends = false;
    // The platform's names of the permissions asked for; none when the list is empty.
    std::optional<std::vector<std::string>> GetPermissionsArray() const;
  };

  // The preference key of the guest's anonymous id, made once per installation.
  static constexpr const char* kAnonymousIdKey = "taptap_anonymous_user_id";

  PermissionsConfig permissionsConfig;
  bool logInfo = false;

  // Raised when a TapTap login ends (the current world's event).
  static LoginCompletedEventHandler& LoginCompleted();
  // TapTap remembers a signed-in account.
  static bool HasCurrentAccount();

  void LoginWithTapTap();
  void LoginAnonymously();
  void LoginAnonymously(const std::string& anoymousUserId);
  // Completes a login with the account TapTap remembers, through LoginCompleted after the call;
  // false (and nothing raised) when it remembers none.
  bool LoginWithCurrentAccount();
  void Logout();

 private:
  void Completed(bool success, std::string errorMessage);
};

class TaptapAntiAddictManager : public GlobalNullableSingletonBehaviour<TaptapAntiAddictManager> {
 public:
  enum class StateType { NotVerified = 0, Verifying = 1, Verified = 2 };
  ENGINE_ENUM_NAMES(StateType, "TaptapAntiAddictManager.StateType", NotVerified, Verifying, Verified)
  enum class CallbackCodeType {
    LoginSuccess = 500,
    Exited = 1000,
    SwitchAccount = 1001,
    PeriodRestrict = 1030,
    DurationLimit = 1050,
    AgeLimit = 1100,
    InvalidClientOrNetworkError = 1200,
    RealNameStop = 9002
  };
  ENGINE_ENUM_NAMES(CallbackCodeType, "TaptapAntiAddictManager.CallbackCodeType", LoginSuccess, Exited, SwitchAccount,
                    PeriodRestrict, DurationLimit, AgeLimit, InvalidClientOrNetworkError, RealNameStop)
  // (antiAddictManager, callbackCodeType)
  using VerifyCompletedEventHandler = engine::Event<TaptapAntiAddictManager*, CallbackCodeType>;

  VerifyCompletedEventHandler VerifyCompleted;
  bool showSwitchAccount = false;
  std::string loginSceneName;
  bool useAgeRange = true;
  bool logInfo = false;

  StateType CurrentState() const { return currentState_; }
  void StartAntiAddiction(const std::string& userId);
  void StopAntiAddiction();
  // The check's result: raises VerifyCompleted(this, code).
  void OnVerifyCompleted(CallbackCodeType code);

 private:
  StateType currentState_ = StateType::NotVerified;
};

class TaptapAchievementManager : public GlobalNullableSingletonBehaviour<TaptapAchievementManager> {
 public:
  // The platform shows its own notice when an achievement completes.
  bool enableToast = true;
  bool logInfo = false;

  void Unlock(const std::string& achievementId);
  // A step of 0 or less changes nothing.
  void Increment(const std::string& achievementId, int step);
  void ShowAchievements();
  void SetToastEnabled(bool value);
};

// Starts the TapTap platform with the game's client settings when it is created: the id and
// public key from the scene, the token from TaptapClientSettings (never a field of a scene).
class TaptapInitializer : public engine::Behaviour {
 public:
  std::string clientId;
  std::string clientPublicKey;
  bool isChinaRegion = true;
  bool enableLog = false;
  engine::Ref<TaptapAntiAddictManager> antiAddictManager;
  engine::Ref<TaptapAchievementManager> achievementManager;

  void Awake() override;
};

// Met when the TapTap module of the kind is active: the core and the achievements once the
// platform has started; the cloud saves and the reviews are never offered by this game.
class SwitchConditionTaptapEnabled : public SwitchCondition {
 public:
  enum class ModuleType { Core = 0, Achievement = 10, CloudSave = 11, Review = 13 };
  ModuleType moduleType = ModuleType::Core;
  bool negateResult = false;

  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;
};

// Met when the game runs as TapTap's PC edition, which it never does.
class SwitchConditionTaptapPc : public SwitchCondition {
 public:
  bool negateResult = false;

  bool HasMetCondition() const override { return negateResult; }
  std::string ConditionDescription() const override {
    return std::string(negateResult ? "不是" : "是") + "TapTap PC版";
  }
};

}  // namespace wx
