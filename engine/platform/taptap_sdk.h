#pragma once
// The TapTap platform as the game reaches it: its start-up with the game's client settings, the
// login with the TapTap account or as a guest, the account it remembers, the anti-addiction check
// and the achievements. No TapTap exists on this machine, so this is a stand-in: one per world,
// answering on the game's thread through the world's main-thread queue, so that every request
// ends exactly once and never inside the call that made it. The answers can be scripted (a
// login's success or failure, the check's result code), and the whole platform can be made
// absent, as it is on a device without TapTap: logins then fail with an empty message, the check
// never answers, and nothing else does anything. Unscripted requests succeed: a login signs in
// the stand-in's default account (or a guest), and the check lets the player in (code 500).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class World;

// A signed-in TapTap account: the platform's id of the player and the profile's name.
struct TapTapAccount {
  std::string userId;
  std::string name;
  bool operator==(const TapTapAccount&) const = default;
};

// What the game tells the platform at start-up. The token is a credential: never logged.
struct TapTapClientConfig {
  std::string clientId;
  std::string clientToken;
  std::string clientPublicKey;
  bool isChinaRegion = true;
  bool enableLog = false;
};

class TapTapSdk {
 public:
  using LoginCallback = std::function<void(bool success, std::string errorMessage)>;
  using VerifyCallback = std::function<void(int code)>;

  // How the stand-in answers one login.
  struct LoginAnswer {
    bool success = true;
    std::string errorMessage;
    // The account of a successful login; none: the default one (or a guest).
    std::optional<TapTapAccount> account;
  };

  // The default account of an unscripted login with the TapTap account.
  static constexpr const char* kDefaultUserId = "taptap-player";
  static constexpr const char* kDefaultUserName = "TapTap玩家";

  // The current world's platform.
  static TapTapSdk& Current();
  explicit TapTapSdk(World& world) : world_(&world) {}

  // --- The platform's calls -------------------------------------------------------------------
  void Init(TapTapClientConfig config);
  bool initialized() const { return initialized_; }
  void LoginWithTapTap(std::vector<std::string> permissions, LoginCallback completed);
  void LoginAnonymously(std::string anonymousUserId, LoginCallback completed);
  void Logout();
  bool HasCurrentAccount() const { return account_.has_value(); }
  std::optional<TapTapAccount> CurrentAccount() const { return account_; }
  // Starts the check for the user; its result code comes once through `completed`. A check
  // started while another runs replaces it: the older one never answers.
  void StartAntiAddiction(std::string userId, bool useAgeRange, VerifyCallback completed);
  void StopAntiAddiction();
  bool IsAntiAddictionRunning() const { return verifyRun_ != 0; }
  void UnlockAchievement(const std::string& achievementId);
  void IncrementAchievement(const std::string& achievementId, int step);
  void ShowAchievements();
  void SetToastEnabled(bool enabled) { toastEnabled_ = enabled; }

  // --- The stand-in's script ------------------------------------------------------------------
  // Absent: the platform is not there.
  void SetPresent(bool present) { present_ = present; }
  bool present() const { return present_; }
  // The answers of the next logins and checks, in order.
  void ScriptLogin(LoginAnswer answer) { logins_.push_back(std::move(answer)); }
  void ScriptVerifyCode(int code) { verifyCodes_.push_back(code); }
  // The account the platform remembers from an earlier run (none: nobody).
  void SetRememberedAccount(std::optional<TapTapAccount> account) { account_ = std::move(account); }
  // What reached the platform.
  const TapTapClientConfig& config() const { return config_; }
  const std::set<std::string>& unlockedAchievements() const { return unlocked_; }
  int AchievementSteps(const std::string& achievementId) const;
  int achievementPanelsShown() const { return panelsShown_; }
  bool toastEnabled() const { return toastEnabled_; }
  const std::string& lastAntiAddictionUserId() const { return verifyUserId_; }

 private:
  void Login(std::optional<TapTapAccount> fallback, LoginCallback completed);

  World* world_;
  bool present_ = true;
  bool initialized_ = false;
  TapTapClientConfig config_;
  std::optional<TapTapAccount> account_;
  std::deque<LoginAnswer> logins_;
  std::deque<int> verifyCodes_;
  // The running check's number (0: none); an answer of an older one is dropped.
  int verifyRun_ = 0;
  int verifyCount_ = 0;
  std::string verifyUserId_;
  std::set<std::string> unlocked_;
  std::map<std::string, int> steps_;
  int panelsShown_ = 0;
  bool toastEnabled_ = true;
};

}  // namespace engine
