#pragma once
// The Xbox GameCore adapters: the platform's user model (one engaged user for single play), the
// process lifetime's last command before a suspension, the preference store's start-up and the
// Xbox services (events, achievements, rich presence). The platform is absent on this machine:
// no user is ever added or engaged, every platform call does nothing or answers false or none, and
// the components keep their state and their scene-facing events. What the platform delivers on
// its own dispatch thread is queued under a lock and run on the game's thread each frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/singletons/singleton_behaviour.h"
#include "framework/typed_events.h"

namespace wx {

class GameCoreUserManager {
 public:
  // One platform user.
  struct UserData {
    std::uint64_t localId = 0;
    std::string gamertag;
    // A user the platform added; never here.
    bool IsValid() const { return false; }
    std::string ToString() const { return "UserData(" + std::to_string(localId) + ", " + gamertag + ")"; }
  };
  // Which extra user data to fetch after adding a user.
  struct BonusInfoSettings {
    bool gamerPicture = false;
    bool muteList = false;
    bool avoidList = false;
    bool canPlayMultiplayer = false;
    bool bonusInfoIsRequired = false;
  };
  enum class UserOperationResult {
    Success = 0,
    NoDefaultUser = 1,
    ResolveUserIssueRequired = 2,
    UnclearedVetoes = 3,
    UnknownError = 4
  };
  enum class State {
    Initializing = 0,
    GetContext = 1,
    WaitForAddingUser = 2,
    GetBasicInfo = 3,
    InitializeNetwork = 4,
    GrabAchievements = 5,
    UserDisplayImage = 6,
    ReturnMuteList = 7,
    ReturnAvoidList = 8,
    UserPermissionsCheck = 9,
    WaitForNextTask = 10,
    Error = 11,
    Idle = 12,
    End = 13
  };
  using AddUserCompletedDelegate = std::function<void(UserOperationResult result)>;

  explicit GameCoreUserManager(BonusInfoSettings settings) : bonusInfoSettings(settings) {}

  BonusInfoSettings bonusInfoSettings;
  std::vector<std::shared_ptr<UserData>> userDatas;

  const std::shared_ptr<UserData>& CurrentUserData() const { return currentUserData_; }
  // Whether the operation started: never without the platform.
  bool AddDefaultUserSilently(AddUserCompletedDelegate completion);
  bool AddUserWithUI(AddUserCompletedDelegate completion);
  std::shared_ptr<UserData> FindUserDataByLocalId(std::uint64_t localIdValue) const;
  void Update() {}

 private:
  std::shared_ptr<UserData> currentUserData_;
  AddUserCompletedDelegate currentCompletionDelegate_;
};

// The platform's run-time: found in the loaded scenes or made on first use. Its queue carries what
// the platform's dispatch thread reports to the game's thread.
class GameCoreRuntimeManager : public SingletonBehaviour<GameCoreRuntimeManager> {
 public:
  GameCoreUserManager::BonusInfoSettings userManagerBonusInfoSettings;
  bool executionStopped = false;

  // What the dispatch thread hands to the game's thread. Safe from any thread.
  class DispatchQueue {
   public:
    void Post(std::function<void()> work);
    std::deque<std::function<void()>> Take();

   private:
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
  };

  // None while the platform is absent.
  GameCoreUserManager* UserManager() const { return userManager_.get(); }
  // Taken on the game's thread by those that the dispatch thread calls back.
  const std::shared_ptr<DispatchQueue>& Dispatch() const { return dispatch_; }
  // Safe from any thread: `work` runs on the game's thread in this manager's next per-frame
  // update, in posting order.
  void PostFromDispatchThread(std::function<void()> work) { dispatch_->Post(std::move(work)); }
  void Update() override;

 private:
  std::unique_ptr<GameCoreUserManager> userManager_;
  const std::shared_ptr<DispatchQueue> dispatch_ = std::make_shared<DispatchQueue>();
};

class GameCoreSinglePlayerEngager : public engine::Behaviour {
 public:
  using UserData = GameCoreUserManager::UserData;
  // (newUser, oldUser)
  using EngagedUserChangedEventHandler = engine::Event<std::shared_ptr<UserData>, std::shared_ptr<UserData>>;

  bool engageOnStart = true;
  engine::SceneEvent<void> onNewUserEngaged;
  engine::SceneEvent<void> onEngageFailed;

  GameCoreSinglePlayerEngager();

  // The user who plays; it survives scene loads.
  static std::shared_ptr<UserData> EngagedUser();
  // A different value is stored, logged and raised through EngagedUserChanged; the same is silent.
  static void SetEngagedUser(std::shared_ptr<UserData> user);
  static EngagedUserChangedEventHandler& EngagedUserChanged();
  static bool HasValidEngagedUser();

  void Start() override;
  void OnDestroy() override { *life_ = false; }
  void Engage();
  void SwitchEngagedUser();
  // The platform's answer, on its dispatch thread: carried to the game's thread through the
  // queue of the run-time manager that the last Engage or SwitchEngagedUser found.
  void AddUserCompleted(GameCoreUserManager::UserOperationResult result);
  void HandleAddUserCompleted(GameCoreUserManager::UserOperationResult result);

 private:
  // Finds or makes the run-time manager, and keeps its queue.
  GameCoreUserManager* UserManager();
  std::weak_ptr<GameCoreRuntimeManager::DispatchQueue> dispatch_;
  // False once the engager is destroyed; read on the game's thread only.
  const std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// Raises the user's gamertag: of the engaged user, or of the actor code gives it.
class GameCoreUserDataInfoSync : public AgentBehaviour<GameCoreUserManager::UserData> {
 public:
  enum class UserDataSource { Engaged = 0, SpecifyByScript = 1 };
  UserDataSource userDataSource = UserDataSource::Engaged;
  StringEvent userGamertag;

  void OnEnable() override;
  void SyncInfo();

 protected:
  void OnActorChanged(ActorType prevActor) override;
};

// Runs a last command when the platform announces a suspension.
class GameCorePlmManager : public engine::Behaviour {
 public:
  engine::Ref<RoutineCommandBehavior> commandBeforeReadyToSuspend;

  // Restarts PrepareToSuspend: at most one runs.
  void HandleSuspendingEvent();

 private:
  engine::Routine PrepareToSuspend();
};

// Goes once the platform's preference store is ready.
class GameCorePreferencesInitializer : public engine::Behaviour {
 public:
  void OnPreferencesInit();
};

// The Xbox services; nothing reaches them while the platform is absent.
class GameCoreXblProxy {
 public:
  using UserData = GameCoreUserManager::UserData;
  static void SendEvent(const std::string& eventName);
  static void UpdateAchievementForCurrentUser(const std::string& achievementId, float progress);
  static void UpdateAchievement(const std::shared_ptr<UserData>& userData, const std::string& achievementId,
                                float progress);
  static void SetRichPresenceForCurrentUser(const std::string& presenceId);
  static void SetRichPresence(const std::shared_ptr<UserData>& userData, const std::string& presenceId);
};

// The proxy's operations for scenes to bind.
class GameCoreXblProxyAgent : public engine::Behaviour {
 public:
  GameCoreXblProxyAgent();
  void SendEvent(const std::string& eventName) { GameCoreXblProxy::SendEvent(eventName); }
  void SetRichPresenceForCurrentUser(const std::string& presenceId) {
    GameCoreXblProxy::SetRichPresenceForCurrentUser(presenceId);
  }
};

}  // namespace wx
