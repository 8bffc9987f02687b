/*
 * Passes calls on to the TapTap SDK and turns its answers into events: logins end in the per-world
 * LoginCompleted, checks in their manager's own VerifyCompleted. TaptapClientSettings::Set has to
 * run before TaptapInitializer::Awake, which hands the current token to the SDK. The callbacks
 * hold an engine::Ref to their manager and do nothing once it has gone. Loading settings starts
 * from the defaults, applies the file, then the environment, and stops at the first error.
 */
#include "platform/signin/taptap_managers.h"

#include <utility>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/platform/taptap_sdk.h"
#include "engine/preferences.h"
#include "engine/world.h"

namespace wx {

namespace {

const engine::PerWorld<TaptapClientSettings> clientSettings;
// Belongs to the world and not to a manager, so listeners can connect before a login manager
// exists.
const engine::PerWorld<TaptapLoginManager::LoginCompletedEventHandler> loginCompleted;

engine::TapTapSdk& Sdk() { return engine::TapTapSdk::Current(); }

// Exact lower-case words only: "True", "yes" and an empty text give nullopt, which Load reports as
// an error instead of keeping the default.
std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// Returns a view into the same characters, without a copy. A carriage return is cut at the end
// only, so files with Windows line ends read the same.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

// --- Settings --------------------------------------------------------------------------------

const TaptapClientSettings& TaptapClientSettings::Current() { return *clientSettings; }
void TaptapClientSettings::Set(TaptapClientSettings settings) { *clientSettings = std::move(settings); }

// Only returns the settings; they take effect when passed to Set. An error returns no partly
// filled settings.
engine::Result<TaptapClientSettings> TaptapClientSettings::Load(
    const std::function<std::optional<std::string>(const char* name)>& getVariable) {
  TaptapClientSettings settings;
  // An unset or empty path means no file, but a named file that cannot be read is an error, not a
  // return to the defaults.
  if (const std::optional<std::string> path = getVariable(kFileVariable); path && !path->empty()) {
    const engine::Result<std::string> text = engine::Files::ReadAllText(*path, kMaxFileBytes);
    if (!text.ok()) return engine::Error{"the TapTap settings file " + *path + " cannot be read: " + text.error()};
    // The views in the loop point into text, which has to outlive them; the token is copied into
    // its own string.
    std::string_view rest = text.value();
    int lineNumber = 0;
    while (!rest.empty()) {
      // A last line without a newline gives npos: substr then takes all that is left, and rest
      // becomes empty, which ends the loop.
      const std::size_t end = rest.find('\n');
      const std::string_view line = Trimmed(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // Counted before blank and # lines are skipped, so that an error names the line's real place
      // in the file.
      ++lineNumber;
      if (line.empty() || line.front() == '#') continue;
      // Splits at the first equals sign, so a value may hold more of them: "client_token = ab=="
      // gives the key client_token and the value "ab==".
      const std::size_t equals = line.find('=');
      const std::string_view key = Trimmed(line.substr(0, equals));
      const std::string_view value =
          equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(equals + 1));
      const std::string where = *path + " line " + std::to_string(lineNumber);
      // The message gives the place but not the line's text, so a token written without its key is
      // not repeated in it.
      if (equals == std::string_view::npos) return engine::Error{where + ": a setting is written key=value"};
      if (key == "client_token") {
        settings.clientToken = std::string(value);
      } else if (key == "anti_addiction_required") {
        const std::optional<bool> required = ParseBool(value);
        if (!required) return engine::Error{where + ": anti_addiction_required is true or false"};
        settings.antiAddictionRequired = *required;
      } else {
        // Refusing unknown keys keeps a misspelt name from passing unnoticed and leaving a default
        // in force.
        return engine::Error{where + ": unknown setting '" + std::string(key) + "'"};
      }
    }
  }
  if (const std::optional<std::string> token = getVariable(kTokenVariable); token && !token->empty())
    settings.clientToken = *token;
  // An empty variable is an error here, whereas an empty token variable leaves the file's token in
  // place. With true in the file and "0" in the environment, the result is false.
  if (const std::optional<std::string> required = getVariable(kAntiAddictionRequiredVariable)) {
    const std::optional<bool> value = ParseBool(*required);
    if (!value) return engine::Error{std::string(kAntiAddictionRequiredVariable) + " is true or false"};
    settings.antiAddictionRequired = *value;
  }
  return settings;
}

// --- Login -----------------------------------------------------------------------------------

std::optional<std::vector<std::string>> TaptapLoginManager::PermissionsConfig::GetPermissionsArray() const {
  // The profile name is added in either case, so the list has one or two names: BasicInfo with
  // friends gives basic_info and user_friends.
  std::vector<std::string> names;
  names.emplace_back(profileType == ProfileType::BasicInfo ? "basic_info" : "public_profile");
  if (allowUserFriends) names.emplace_back("user_friends");
  return names;
}

TaptapLoginManager::LoginCompletedEventHandler& TaptapLoginManager::LoginCompleted() { return *loginCompleted; }

bool TaptapLoginManager::HasCurrentAccount() { return Sdk().HasCurrentAccount(); }

// The common end of the account, guest and remembered-account logins, so listeners handle one
// event whichever way was used.
void TaptapLoginManager::Completed(bool success, std::string errorMessage) {
  if (logInfo)
    engine::Log::InfoFormat(this, "TapTap login ended: success = {0}, errorMessage = {1}", success, errorMessage);
  LoginCompleted().Invoke(this, success, errorMessage);
}

void TaptapLoginManager::LoginWithTapTap() {
  const engine::Ref<TaptapLoginManager> self(this);
  std::optional<std::vector<std::string>> permissions = permissionsConfig.GetPermissionsArray();
  Sdk().LoginWithTapTap(permissions ? std::move(*permissions) : std::vector<std::string>{},
                        [self](bool success, std::string message) {
                          if (self) self->Completed(success, std::move(message));
                        });
}

void TaptapLoginManager::LoginAnonymously() {
  engine::Preferences& prefs = world().prefs();
  std::string id = prefs.GetString(kAnonymousIdKey);
  if (id.empty()) {
    // Made once per installation, from the world's random source.
    engine::Random& random = world().random();
    id = "guest-";
    // Adds 16 hexadecimal digits to the 6 characters of the prefix, 22 in all.
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[random.Range(0, 16)];
    // Stored before the login starts, so that a retry after a failed login uses the same id.
    prefs.SetString(kAnonymousIdKey, id);
  }
  LoginAnonymously(id);
}

void TaptapLoginManager::LoginAnonymously(const std::string& anoymousUserId) {
  const engine::Ref<TaptapLoginManager> self(this);
  Sdk().LoginAnonymously(anoymousUserId, [self](bool success, std::string message) {
    if (self) self->Completed(success, std::move(message));
  });
}

bool TaptapLoginManager::LoginWithCurrentAccount() {
  if (!HasCurrentAccount()) return false;
  const engine::Ref<TaptapLoginManager> self(this);
  // Posted so that the caller can finish first, as AutoSignIn does when it sets its waiting flag.
  // The account is asked for again when the work runs: a logout in between turns the completion
  // into a failure with an empty message.
  world().mainThread().Post([self] {
    if (self) self->Completed(HasCurrentAccount(), "");
  });
  return true;
}

void TaptapLoginManager::Logout() { Sdk().Logout(); }

// --- Anti-addiction --------------------------------------------------------------------------

void TaptapAntiAddictManager::StartAntiAddiction(const std::string& userId) {
  if (!Sdk().present()) return;
  // Set before the SDK is called, so that it cannot overwrite the state its answer brings.
  currentState_ = StateType::Verifying;
  const engine::Ref<TaptapAntiAddictManager> self(this);
  Sdk().StartAntiAddiction(userId, useAgeRange, [self](int code) {
    if (self) self->OnVerifyCompleted(static_cast<CallbackCodeType>(code));
  });
}

// Raises no VerifyCompleted, so a caller that waits for a result has to end its own wait, as
// SignOut does by detaching its handler.
void TaptapAntiAddictManager::StopAntiAddiction() {
  if (!Sdk().present()) return;
  Sdk().StopAntiAddiction();
  currentState_ = StateType::NotVerified;
}

void TaptapAntiAddictManager::OnVerifyCompleted(CallbackCodeType code) {
  // Any code but LoginSuccess counts as not verified, even a number without an enumerator, since
  // the SDK's int is cast unchecked. The state is set before the event, so handlers that read
  // CurrentState see the outcome.
  currentState_ = code == CallbackCodeType::LoginSuccess ? StateType::Verified : StateType::NotVerified;
  if (logInfo) engine::Log::InfoFormat(this, "Anti-addiction check ended: code = {0}", code);
  VerifyCompleted.Invoke(this, code);
}

// --- Achievements ----------------------------------------------------------------------------

void TaptapAchievementManager::Unlock(const std::string& achievementId) {
  if (logInfo) engine::Log::InfoFormat(this, "Unlock achievement {0}", achievementId);
  Sdk().UnlockAchievement(achievementId);
}

void TaptapAchievementManager::Increment(const std::string& achievementId, int step) {
  if (logInfo) engine::Log::InfoFormat(this, "Increment achievement {0} by {1}", achievementId, step);
  Sdk().IncrementAchievement(achievementId, step);
}

void TaptapAchievementManager::ShowAchievements() { Sdk().ShowAchievements(); }

void TaptapAchievementManager::SetToastEnabled(bool value) {
  // The field is kept equal to what the SDK was last told; Awake sends the scene's value through
  // here too.
  enableToast = value;
  Sdk().SetToastEnabled(value);
}

// --- Start-up and conditions -----------------------------------------------------------------

void TaptapInitializer::Awake() {
  const TaptapClientSettings& settings = TaptapClientSettings::Current();
  // An empty token is only warned about, and Init still runs with it. The warning names the
  // variables to set, not a value.
  if (settings.clientToken.empty())
    engine::Log::WarningFormat(this,
                               "The TapTap client token is not set: give it in {0} or in the settings file of {1}.",
                               TaptapClientSettings::kTokenVariable, TaptapClientSettings::kFileVariable);
  Sdk().Init({clientId, settings.clientToken, clientPublicKey, isChinaRegion, enableLog});
  // Sent after Init, so that the scene's choice reaches an SDK that has its settings.
  if (achievementManager) achievementManager->SetToastEnabled(achievementManager->enableToast);
  if (enableLog) engine::Log::InfoFormat(this, "TapTap started: client id = {0}", clientId);
}

bool SwitchConditionTaptapEnabled::HasMetCondition() const {
  const bool active = (moduleType == ModuleType::Core || moduleType == ModuleType::Achievement) && Sdk().present() &&
                      Sdk().initialized();
  // The inequality flips the answer when negateResult is set: CloudSave is inactive, so it gives
  // false plainly and true negated.
  return active != negateResult;
}

std::string SwitchConditionTaptapEnabled::ConditionDescription() const {
  // Stays empty for a value outside the enum, so the text is still well formed. Achievement with
  // negateResult gives "【未】激活TapTap成就功能".
  const char* word = "";
  switch (moduleType) {
    case ModuleType::Core:
      word = "核心";
      break;
    case ModuleType::Achievement:
      word = "成就";
      break;
    case ModuleType::CloudSave:
      word = "云存档";
      break;
    case ModuleType::Review:
      word = "评价";
      break;
  }
  return std::string(negateResult ? "【未】" : "已") + "激活TapTap" + word + "功能";
}

}  // namespace wx
