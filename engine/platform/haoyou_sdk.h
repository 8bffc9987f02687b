#pragma once
// The HaoYou store SDK (好游快爆) as the game reaches it through the platform's bridge: its login
// module (initialisation, user listener, login, cached user, logout) and its achievement module
// (initialisation, increments, the achievement panel, release). No store exists on this machine,
// so this is a stand-in, but it answers as the store does: every listener is called on the SDK's
// own thread, once per request, never inside the call that made the request. Each request's
// answer can be scripted (success with a user, failure with a code and a message, an exception
// from the call, a cancel by the player, or no answer at all), and the SDK's thread can be held
// and let go, so that a caller decides when an answer lands. Unscripted requests succeed: the
// login signs in the store's default account. One SDK per world; its thread ends with the world.
//
// The store's cloud archives and the account it remembers stand in for the store's servers and
// its app: they live in the folder kStoreFolder of the game's data folder, the account in one
// file, each user's archive slots in a folder of that user's own, written atomically.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/result.h"

namespace engine {

class World;

// The store's user record. The game reads userId and nick and nothing else.
struct HaoYouUser {
  std::string userId;
  std::string nick;
  // The account's access token: the store's own, never read, logged or stored by the game.
  std::string accessToken;

  // The record's text form, as the store's SDK writes it (token included).
  std::string ToString() const;
  bool operator==(const HaoYouUser&) const = default;
};

class HaoYouInitListener {
 public:
  virtual ~HaoYouInitListener() = default;
  virtual void OnSuccess() = 0;
  virtual void OnFail(int code, const std::string& message) = 0;
};

class HaoYouUserListener {
 public:
  virtual ~HaoYouUserListener() = default;
  virtual void OnLoginSuccess(const HaoYouUser& user) = 0;
  virtual void OnLoginFailed(int code, const std::string& message) = 0;
  virtual void OnSwitchUser(const HaoYouUser& user) = 0;
};

class HaoYouAchievementListener {
 public:
  virtual ~HaoYouAchievementListener() = default;
  virtual void OnSuccess() = 0;
  virtual void OnFail(int code, const std::string& message) = 0;
};

// What the store answers a read of a cloud archive with (its result object).
struct HaoYouArchivesBean {
  int archivesId = 0;
  std::string title;
  std::string content;
  // When the store last stored the archive, in the store's own form.
  std::string updateTime;

  std::string ToString() const;
};

// The answers to a cloud archive request, called once on the SDK's thread.
class HykbV2ArchivesListener {
 public:
  virtual ~HykbV2ArchivesListener() = default;
  virtual void OnSuccess(const HaoYouArchivesBean& bean) = 0;
  virtual void OnFailed(int code, const std::string& message) = 0;
};

// A cloud archive record: filled and saved, or made with an id and read.
class HykbV2GameArchives {
 public:
  HykbV2GameArchives() = default;
  explicit HykbV2GameArchives(int archivesId) : archivesId_(archivesId) {}
  // The record of a read's result object.
  explicit HykbV2GameArchives(const HaoYouArchivesBean& bean)
      : archivesId_(bean.archivesId), title_(bean.title), content_(bean.content), updateTime_(bean.updateTime) {}

  void SetArchivesId(int archivesId) { archivesId_ = archivesId; }
  void SetArchivesTitle(std::string title) { title_ = std::move(title); }
  void SetArchivesContent(std::string content) { content_ = std::move(content); }
  int GetArchivesId() const { return archivesId_; }
  const std::string& GetArchivesTitle() const { return title_; }
  const std::string& GetArchivesContent() const { return content_; }
  const std::string& GetUpdateTime() const { return updateTime_; }

  // Through the current world's SDK, for the signed-in user.
  void SaveArchive(std::shared_ptr<HykbV2ArchivesListener> listener) const;
  void ReadArchive(std::shared_ptr<HykbV2ArchivesListener> listener) const;

 private:
  int archivesId_ = 0;
  std::string title_;
  std::string content_;
  std::string updateTime_;
};

// The requests whose answers can be scripted.
enum class HaoYouRequest {
  InitLogin = 0,
  Login = 1,
  InitAchievements = 2,
  IncrementAchievement = 3,
  SaveArchive = 4,
  ReadArchive = 5
};

// How the store answers one request.
struct HaoYouAnswer {
  enum class Kind { Success = 0, Fail = 1, Throw = 2, Cancel = 3, Silent = 4, Damaged = 5 };
  Kind kind = Kind::Success;
  // The user of a successful login; none for the store's default account.
  std::optional<HaoYouUser> user;
  int code = 0;
  std::string message;
  // How long the SDK's thread takes before it answers (and, for a save, before it stores).
  std::chrono::milliseconds delay{0};

  static HaoYouAnswer Succeed(std::optional<HaoYouUser> user = std::nullopt) {
    return {Kind::Success, std::move(user), 0, {}};
  }
  static HaoYouAnswer Fail(int code, std::string message) {
    return {Kind::Fail, std::nullopt, code, std::move(message)};
  }
  // The call itself fails (the bridge throws): nothing reaches a listener.
  static HaoYouAnswer Throw(std::string message) { return {Kind::Throw, std::nullopt, 0, std::move(message)}; }
  // The player closes the store's screen: a failure with the store's cancel code.
  static HaoYouAnswer Cancel() { return {Kind::Cancel, std::nullopt, 0, {}}; }
  // The store never answers.
  static HaoYouAnswer Silent() { return {Kind::Silent, std::nullopt, 0, {}}; }
  // A read succeeds with a content the transfer damaged: its text cut in half and garbled.
  static HaoYouAnswer Damaged() { return {Kind::Damaged, std::nullopt, 0, {}}; }
  HaoYouAnswer After(std::chrono::milliseconds wait) && {
    delay = wait;
    return std::move(*this);
  }
};

class HaoYouSdk;

// The login module's signed-in user, as the store's other modules see it.
struct HykbLogin {
  static std::optional<HaoYouUser> GetUser();
};

class HaoYouSdk {
 public:
  // The code and message of a login the player cancelled.
  static constexpr int kCancelCode = 1001;
  static constexpr const char* kCancelMessage = "用户取消登录";
  // A cloud archive request without a signed-in user.
  static constexpr int kNotSignedInCode = 2001;
  static constexpr const char* kNotSignedInMessage = "用户未登录";
  // A slot below 1, or one the user has never saved.
  static constexpr int kNoArchiveCode = 2002;
  static constexpr const char* kNoArchiveMessage = "存档不存在";
  // The archive could not be stored or read on the store's side.
  static constexpr int kStorageCode = 2003;
  // The store's own folder in the game's data folder.
  static constexpr const char* kStoreFolder = "haoyou_store";
  // Archives larger than this are refused by the store.
  static constexpr std::size_t kMaxArchiveBytes = std::size_t{8} << 20;

  // The current world's SDK, made on first use.
  static HaoYouSdk& Current();

  HaoYouSdk();
  ~HaoYouSdk();
  HaoYouSdk(const HaoYouSdk&) = delete;
  HaoYouSdk& operator=(const HaoYouSdk&) = delete;

  // --- The SDK's calls (from the game's thread) ---
  // Answers the listener once: success, or failure (code, message).
  void InitLogin(const std::string& appKey, int orientation, std::shared_ptr<HaoYouInitListener> listener);
  // Where login results and account switches are reported.
  void SetUserListener(std::shared_ptr<HaoYouUserListener> listener);
  // Opens the store's login screen; the result reaches the user listener. An error is the
  // exception the call threw.
  Status Login();
  // The account the store remembers, or none. Remembered across starts, as the store's app does.
  std::optional<HaoYouUser> GetCachedUser() const;
  // The cloud archive calls for the signed-in user (HykbV2GameArchives's).
  void SaveArchive(const HykbV2GameArchives& archives, std::shared_ptr<HykbV2ArchivesListener> listener);
  void ReadArchive(const HykbV2GameArchives& archives, std::shared_ptr<HykbV2ArchivesListener> listener);
  // Signs the store account out: the store forgets it.
  void Logout();
  void InitAchievements(const std::string& gameId, std::shared_ptr<HaoYouAchievementListener> listener);
  void IncrementAchievement(const std::string& achievementId, int step,
                            std::shared_ptr<HaoYouAchievementListener> listener);
  void OpenAchievementPanel();
  void ReleaseAchievements();

  // --- The store's side, for tests and the store start of the game ---
  // The next request of that kind gets this answer; later ones the next scripted, then success.
  void Script(HaoYouRequest request, HaoYouAnswer answer);
  // The account an unscripted login signs in.
  void SetDefaultAccount(HaoYouUser user);
  void SetCachedUser(std::optional<HaoYouUser> user);
  // The player switches accounts inside the store: reported to the user listener.
  void SwitchAccount(HaoYouUser user);
  // While held, answers wait on the SDK's thread; letting go delivers them in order.
  void HoldCallbacks();
  void ReleaseCallbacks();
  // Blocks until every answer posted so far has been delivered (call it only while not held).
  // When the SDK ends (with its world), answers not yet delivered are dropped, but the archives
  // being uploaded are still stored.
  void WaitIdle();
  // Every call the game made, in order ("InitLogin(appKey, orientation)", "Login", ...).
  std::vector<std::string> Calls() const;
  bool AchievementPanelShown() const;

 private:
  using Task = std::function<void()>;
  struct QueuedTask {
    Task run;
    // What is still done of it when the SDK ends first (an upload the store's app finishes after
    // the game has quit); none drops it.
    Task onQuit;
  };
  HaoYouAnswer NextAnswer(HaoYouRequest request);
  void Record(std::string call);
  // Keeps the remembered account in the store's folder (none removes it); called under the lock.
  void RememberAccount(const std::optional<HaoYouUser>& user);
  // Checks the user and the slot of an archive request; the failure to answer with, if any.
  std::optional<std::pair<int, std::string>> RefuseArchive(const std::optional<HaoYouUser>& user, int archivesId) const;
  // Runs the task on the SDK's thread, in the world of the caller (for its log).
  void Post(Task task, Task onQuit = {});
  void Run();

  World* world_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<QueuedTask> tasks_;
  bool held_ = false;
  bool stopping_ = false;
  bool running_ = false;  // a task is being run
  std::deque<std::pair<HaoYouRequest, HaoYouAnswer>> scripted_;
  HaoYouUser defaultAccount_{"hy-10001", "好游玩家", "token-10001"};
  std::optional<HaoYouUser> cachedUser_;
  std::shared_ptr<HaoYouUserListener> userListener_;
  std::vector<std::string> calls_;
  bool panelShown_ = false;
  // The store's folder, fixed when the SDK is made.
  std::filesystem::path folder_;
  std::thread thread_;
};

}  // namespace engine
