/*
 * Plays a store's login, achievement and cloud archive service with one worker thread and a folder
 * on disk. A request is logged, takes its scripted answer or plain success, and posts a task; Run
 * takes the tasks in order and the listeners are called there, outside the lock. One mutex guards
 * the queue, its flags, the scripts, the call log and the remembered account. The destructor stops
 * the worker, then runs the onQuit part of whatever is still queued, which is how pending saves
 * reach the disk.
 */
#include "engine/platform/haoyou_sdk.h"

#include <thread>
#include <utility>

#include "engine/calendar.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/json.h"
#include "engine/world.h"

namespace engine {

namespace {

// Null until Current() builds the SDK for that world.
const PerWorld<std::unique_ptr<HaoYouSdk>> sdks;

// What the store's folder keeps of the account (never its token).
struct StoredAccount {
  std::string userId;
  std::string nick;
};

// One archive slot as the store keeps it.
struct StoredArchive {
  int archivesId = 0;
  std::string title;
  std::string content;
  std::string updateTime;
};

// A user's folder name: letters, digits, '-' and '_' as they are, any other byte as "%xx", so
// that no user id can name a folder outside the store's or another user's.
std::string UserFolderName(const std::string& userId) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "u_";
  for (const unsigned char c : userId) {
    // Plain ASCII ranges, since isalnum depends on the locale and could change a user's folder
    // name.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      name += static_cast<char>(c);
    } else {
      name += '%';
      // High half first: '/' is 0x2f, so "a/b" becomes "u_a%2fb". '%' is escaped too, as "%25", so
      // two different ids never give the same string.
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name;
}

ENGINE_JSON_FIELDS(StoredAccount, userId, nick);
ENGINE_JSON_FIELDS(StoredArchive, archivesId, title, content, updateTime);

}  // namespace

std::string HaoYouArchivesBean::ToString() const {
  // The content appears only as its length in bytes, which keeps the text short for a large
  // archive.
  return Format("HykbV2GameArchivesBean{archivesId={0}, title={1}, updateTime={2}, contentLength={3}}", archivesId,
                title, updateTime, content.size());
}

void HykbV2GameArchives::SaveArchive(std::shared_ptr<HykbV2ArchivesListener> listener) const {
  HaoYouSdk::Current().SaveArchive(*this, std::move(listener));
}

void HykbV2GameArchives::ReadArchive(std::shared_ptr<HykbV2ArchivesListener> listener) const {
  HaoYouSdk::Current().ReadArchive(*this, std::move(listener));
}

std::optional<HaoYouUser> HykbLogin::GetUser() { return HaoYouSdk::Current().GetCachedUser(); }

std::string HaoYouUser::ToString() const {
  return "HaoYouUser{userId=" + userId + ", nick=" + nick + ", accessToken=" + accessToken + "}";
}

HaoYouSdk& HaoYouSdk::Current() {
  std::unique_ptr<HaoYouSdk>& sdk = *sdks;
  if (!sdk) sdk = std::make_unique<HaoYouSdk>();
  return *sdk;
}

// World and folder are taken here, on the constructing thread, because the worker needs the world
// later to enter its scope.
HaoYouSdk::HaoYouSdk() : world_(&World::Current()), folder_(Files::Combine(Files::PersistentDataPath(), kStoreFolder)) {
  // The account the store's app remembers from an earlier start.
  const Files::Path accountPath = folder_ / "account.json";
  Files::RemoveLeftoverTemporaries(accountPath);
  if (!Files::Exists(accountPath)) return;
  auto text = Files::ReadAllText(accountPath, 64 * 1024);
  if (!text) return;
  auto account = FromJson<StoredAccount>(*text);
  // The token is not in the file, so a remembered user comes back with an empty one.
  if (account && !account->userId.empty()) cachedUser_ = HaoYouUser{account->userId, account->nick, {}};
}

void HaoYouSdk::RememberAccount(const std::optional<HaoYouUser>& user) {
  const Files::Path accountPath = folder_ / "account.json";
  if (!user) {
    (void)Files::Delete(accountPath);
    return;
  }
  // A store that cannot write its folder still signs in for this run.
  if (Files::CreateDirectory(folder_))
    (void)Files::WriteAllText(accountPath, ToJson(StoredAccount{user->userId, user->nick}));
}

HaoYouSdk::~HaoYouSdk() {
  {
    std::lock_guard lock(mutex_);
    // Changed under the lock, so Run cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    held_ = false;
  }
  wake_.notify_all();
  // A task already running finishes first. After the join the worker is gone and Post refuses new
  // work, so the loop below reads the queue without the lock.
  if (thread_.joinable()) thread_.join();
  for (QueuedTask& task : tasks_)
    if (task.onQuit) task.onQuit();
}

void HaoYouSdk::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

// Takes the oldest script of this kind and leaves the others in place: with Login, SaveArchive,
// Login queued, a save takes the second entry and both logins keep their order.
HaoYouAnswer HaoYouSdk::NextAnswer(HaoYouRequest request) {
  std::lock_guard lock(mutex_);
  for (auto it = scripted_.begin(); it != scripted_.end(); ++it)
    if (it->first == request) {
      HaoYouAnswer answer = std::move(it->second);
      scripted_.erase(it);
      return answer;
    }
  return HaoYouAnswer::Succeed();
}

void HaoYouSdk::Post(Task task, Task onQuit) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back({std::move(task), std::move(onQuit)});
    // The thread starts with the first task, and it waits for mutex_ in Run until this scope ends.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void HaoYouSdk::Run() {
  // The listeners log into the world that made the request.
  WorldScope scope(*world_);
  std::unique_lock lock(mutex_);
  while (true) {
    // Stopping wins over queued work, which is left to the destructor. Holding delays the next
    // task but does not interrupt one already running.
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !tasks_.empty()); });
    if (stopping_) break;
    // Taken off the queue before it runs, so the destructor cannot run its onQuit as well. From
    // then on running_ shows that an empty queue is not yet idle.
    Task task = std::move(tasks_.front().run);
    tasks_.pop_front();
    running_ = true;
    // Unlocked while the task runs, so a listener may call the SDK again, for example Logout,
    // without deadlock.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  // Lets a WaitIdle caller go when the loop ends.
  running_ = false;
  idle_.notify_all();
}

namespace {

// An answer to a listener of success or failure (the login module's initialisation and the
// achievements' requests).
template <class Listener>
void Answer(Listener& listener, const HaoYouAnswer& answer) {
  // Callers drop Silent and Throw through Answers first, so the last branch sees Fail or Damaged.
  if (answer.kind == HaoYouAnswer::Kind::Success)
    listener.OnSuccess();
  else if (answer.kind == HaoYouAnswer::Kind::Cancel)
    listener.OnFail(HaoYouSdk::kCancelCode, HaoYouSdk::kCancelMessage);
  else
    listener.OnFail(answer.code, answer.message);
}

// False for the two kinds that leave the listener uncalled.
bool Answers(const HaoYouAnswer& answer) {
  return answer.kind != HaoYouAnswer::Kind::Silent && answer.kind != HaoYouAnswer::Kind::Throw;
}

}  // namespace

void HaoYouSdk::InitLogin(const std::string& appKey, int orientation, std::shared_ptr<HaoYouInitListener> listener) {
  Record(Format("InitLogin({0}, {1})", appKey, orientation));
  // The script is used up even when no listener was given, so later requests still get the answers
  // meant for them.
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::InitLogin);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

void HaoYouSdk::SetUserListener(std::shared_ptr<HaoYouUserListener> listener) {
  Record("SetUserListener");
  // Locked after Record, which takes the same non-recursive mutex itself.
  std::lock_guard lock(mutex_);
  userListener_ = std::move(listener);
}

Status HaoYouSdk::Login() {
  Record("Login");
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::Login);
  if (answer.kind == HaoYouAnswer::Kind::Throw) return Error{answer.message};
  if (answer.kind == HaoYouAnswer::Kind::Silent) return {};
  std::shared_ptr<HaoYouUserListener> listener;
  HaoYouUser account;
  {
    std::lock_guard lock(mutex_);
    // Listener and account are chosen at the call, so replacing either while the answer is queued
    // does not affect this login.
    listener = userListener_;
    account = answer.user.value_or(defaultAccount_);
  }
  // Nothing is posted without a listener, so the remembered account does not change either.
  if (!listener) return {};
  Post([this, listener = std::move(listener), answer = std::move(answer), account = std::move(account)] {
    switch (answer.kind) {
      case HaoYouAnswer::Kind::Success: {
        {
          // The account is kept before the listener hears of it, so GetCachedUser inside
          // OnLoginSuccess already returns it. The lock ends before that call because
          // GetCachedUser needs it.
          std::lock_guard lock(mutex_);
          cachedUser_ = account;
          RememberAccount(cachedUser_);
        }
        listener->OnLoginSuccess(account);
        break;
      }
      case HaoYouAnswer::Kind::Cancel:
        listener->OnLoginFailed(kCancelCode, kCancelMessage);
        break;
      default:
        listener->OnLoginFailed(answer.code, answer.message);
        break;
    }
  });
  // Success means only that the request was taken; the login's result comes through the listener.
  return {};
}

std::optional<HaoYouUser> HaoYouSdk::GetCachedUser() const {
  std::lock_guard lock(mutex_);
  return cachedUser_;
}

void HaoYouSdk::Logout() {
  std::lock_guard lock(mutex_);
  // Appended directly because Record would lock the mutex a second time.
  calls_.push_back("Logout");
  cachedUser_.reset();
  RememberAccount(cachedUser_);
}

void HaoYouSdk::InitAchievements(const std::string& gameId, std::shared_ptr<HaoYouAchievementListener> listener) {
  Record(Format("InitAchievements({0})", gameId));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::InitAchievements);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

void HaoYouSdk::IncrementAchievement(const std::string& achievementId, int step,
                                     std::shared_ptr<HaoYouAchievementListener> listener) {
  Record(Format("IncrementAchievement({0}, {1})", achievementId, step));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::IncrementAchievement);
  if (!listener || !Answers(answer)) return;
  Post([listener = std::move(listener), answer = std::move(answer)] { Answer(*listener, answer); });
}

std::optional<std::pair<int, std::string>> HaoYouSdk::RefuseArchive(const std::optional<HaoYouUser>& user,
                                                                    int archivesId) const {
  // The user is checked first, so slot 0 with nobody signed in gives 2001, not 2002.
  if (!user || user->userId.empty()) return std::pair<int, std::string>{kNotSignedInCode, kNotSignedInMessage};
  if (archivesId < 1) return std::pair<int, std::string>{kNoArchiveCode, kNoArchiveMessage};
  return std::nullopt;
}

void HaoYouSdk::SaveArchive(const HykbV2GameArchives& archives, std::shared_ptr<HykbV2ArchivesListener> listener) {
  Record(Format("SaveArchive({0}, {1})", archives.GetArchivesId(), archives.GetArchivesTitle()));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::SaveArchive);
  if (!Answers(answer)) return;
  // User, slot, size and time are settled at the call, so a logout or account switch before the
  // task runs cannot send the archive to another folder.
  const std::optional<HaoYouUser> user = GetCachedUser();
  std::optional<std::pair<int, std::string>> refused = RefuseArchive(user, archives.GetArchivesId());
  // The limit is 8388608 bytes, and a content of exactly that size is accepted.
  if (!refused && archives.GetArchivesContent().size() > kMaxArchiveBytes)
    refused = std::pair<int, std::string>{kStorageCode, "存档过大"};
  Files::Path path;
  // User "hy-10001" with slot 1 gives archives/u_hy-10001/1.json in the store's folder. Without a
  // user the path stays empty, and the refusal keeps it from being used.
  if (user) path = folder_ / "archives" / UserFolderName(user->userId) / Format("{0}.json", archives.GetArchivesId());
  StoredArchive stored{archives.GetArchivesId(), archives.GetArchivesTitle(), archives.GetArchivesContent(),
                       Calendar::Current().UtcNow().ToString()};
  // Stored whole or not at all: a write cut short leaves the archive as it was.
  auto store = [path, stored]() -> Status {
    Status written = Files::CreateDirectory(path.parent_path());
    if (written) written = Files::WriteAllText(path, ToJson(stored));
    return written;
  };
  // Damaged still stores the full content, as that kind garbles only what a read returns.
  const bool stores =
      !refused && (answer.kind == HaoYouAnswer::Kind::Success || answer.kind == HaoYouAnswer::Kind::Damaged);
  Task onQuit;
  // Set only for a save that would be stored anyway, so a refused or failing one leaves nothing
  // behind at shutdown.
  if (stores) onQuit = [store] { (void)store(); };
  Post(
      [listener = std::move(listener), answer = std::move(answer), refused = std::move(refused), store, stores,
       stored = std::move(stored)] {
        // There is one SDK thread, so answers queued behind this one wait too.
        if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
        std::optional<std::pair<int, std::string>> failure = refused;
        // A refusal outranks the scripted failure.
        if (!failure && !stores) {
          const bool cancelled = answer.kind == HaoYouAnswer::Kind::Cancel;
          failure = std::pair<int, std::string>{cancelled ? kCancelCode : answer.code,
                                                cancelled ? kCancelMessage : answer.message};
        }
        if (!failure)
          if (Status written = store(); !written) failure = std::pair<int, std::string>{kStorageCode, written.error()};
        // Tested only after the write, because a save without a listener must still be stored.
        if (!listener) return;
        // A successful save reports id, title and time and leaves the bean's content empty.
        if (failure)
          listener->OnFailed(failure->first, failure->second);
        else
          listener->OnSuccess(HaoYouArchivesBean{stored.archivesId, stored.title, {}, stored.updateTime});
      },
      std::move(onQuit));
}

void HaoYouSdk::ReadArchive(const HykbV2GameArchives& archives, std::shared_ptr<HykbV2ArchivesListener> listener) {
  Record(Format("ReadArchive({0})", archives.GetArchivesId()));
  HaoYouAnswer answer = NextAnswer(HaoYouRequest::ReadArchive);
  if (!Answers(answer)) return;
  const std::optional<HaoYouUser> user = GetCachedUser();
  const std::optional<std::pair<int, std::string>> refused = RefuseArchive(user, archives.GetArchivesId());
  Files::Path path;
  if (user) path = folder_ / "archives" / UserFolderName(user->userId) / Format("{0}.json", archives.GetArchivesId());
  // The file is opened when the task runs, not at the call, so a save requested earlier has
  // already been handled.
  Post([listener = std::move(listener), answer = std::move(answer), refused, path = std::move(path)] {
    if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
    if (!listener) return;
    if (refused) return listener->OnFailed(refused->first, refused->second);
    if (answer.kind == HaoYouAnswer::Kind::Fail || answer.kind == HaoYouAnswer::Kind::Cancel)
      return listener->OnFailed(answer.kind == HaoYouAnswer::Kind::Cancel ? kCancelCode : answer.code,
                                answer.kind == HaoYouAnswer::Kind::Cancel ? kCancelMessage : answer.message);
    Files::RemoveLeftoverTemporaries(path);
    if (!Files::Exists(path)) return listener->OnFailed(kNoArchiveCode, kNoArchiveMessage);
    // An archive file is bounded by the largest archive the store takes, and its JSON's escapes.
    auto text = Files::ReadAllText(path, 7 * kMaxArchiveBytes + 64 * 1024);
    if (!text) return listener->OnFailed(kStorageCode, text.error());
    auto stored = FromJson<StoredArchive>(*text);
    if (!stored) return listener->OnFailed(kStorageCode, stored.error());
    HaoYouArchivesBean bean{stored->archivesId, std::move(stored->title), std::move(stored->content),
                            std::move(stored->updateTime)};
    // Cut by bytes, and only in the answer: a content of 10 bytes keeps its first 5 and gains the
    // tail, while the file stays whole.
    if (answer.kind == HaoYouAnswer::Kind::Damaged)
      bean.content = bean.content.substr(0, bean.content.size() / 2) + "\x7f\x01#damaged";
    listener->OnSuccess(bean);
  });
}

void HaoYouSdk::OpenAchievementPanel() {
  std::lock_guard lock(mutex_);
  calls_.push_back("OpenAchievementPanel");
  panelShown_ = true;
}

void HaoYouSdk::ReleaseAchievements() { Record("ReleaseAchievements"); }

void HaoYouSdk::Script(HaoYouRequest request, HaoYouAnswer answer) {
  std::lock_guard lock(mutex_);
  scripted_.emplace_back(request, std::move(answer));
}

void HaoYouSdk::SetDefaultAccount(HaoYouUser user) {
  std::lock_guard lock(mutex_);
  defaultAccount_ = std::move(user);
}

void HaoYouSdk::SetCachedUser(std::optional<HaoYouUser> user) {
  std::lock_guard lock(mutex_);
  // Changes the account without telling the user listener, unlike SwitchAccount.
  cachedUser_ = std::move(user);
  RememberAccount(cachedUser_);
}

void HaoYouSdk::SwitchAccount(HaoYouUser user) {
  // The store switches in its own turn, after what it answered before.
  Post([this, user = std::move(user)] {
    std::shared_ptr<HaoYouUserListener> listener;
    {
      std::lock_guard lock(mutex_);
      cachedUser_ = user;
      RememberAccount(cachedUser_);
      // Read when the task runs, unlike in Login, so the listener set at that moment is told. The
      // account changes even when there is none.
      listener = userListener_;
    }
    if (listener) listener->OnSwitchUser(user);
  });
}

void HaoYouSdk::HoldCallbacks() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void HaoYouSdk::ReleaseCallbacks() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  wake_.notify_all();
}

void HaoYouSdk::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Testing held_ makes a call while held return at once instead of blocking until release. A
  // listener must not wait here, since running_ stays true until it returns.
  idle_.wait(lock, [this] { return stopping_ || held_ || (tasks_.empty() && !running_); });
}

std::vector<std::string> HaoYouSdk::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

bool HaoYouSdk::AchievementPanelShown() const {
  std::lock_guard lock(mutex_);
  return panelShown_;
}

}  // namespace engine
