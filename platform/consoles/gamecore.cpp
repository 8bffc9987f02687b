/*
 * Carries a request for a platform user from the game to the platform and brings the answer back
 * to the game's thread. The engager asks the user manager, whose completion posts to the run-time
 * manager's queue; that manager's update runs the posted work, which stores the engaged user and
 * raises the scene events. The engaged user is shared per world, so static callers and the data
 * sync read the same one. The rest handles suspension, preference start-up and the Xbox service
 * calls, whose bodies are empty.
 */
#include "platform/consoles/gamecore.h"

#include <utility>

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

// The user and its change event live together per world, outside any engager, so they outlast the
// engager that set them.
struct EngagedState {
  std::shared_ptr<GameCoreUserManager::UserData> user;
  GameCoreSinglePlayerEngager::EngagedUserChangedEventHandler changed;
};
// The const covers the holder only; the state reached through it is still modified.
const engine::PerWorld<EngagedState> engaged;

std::string UserText(const std::shared_ptr<GameCoreUserManager::UserData>& user) {
  return user ? user->ToString() : "null";
}

}  // namespace

// --- User manager ------------------------------------------------------------------------------

bool GameCoreUserManager::AddDefaultUserSilently(AddUserCompletedDelegate /*completion*/) { return false; }
// Drops the completion without calling it, so the false return is the only answer a caller gets.
bool GameCoreUserManager::AddUserWithUI(AddUserCompletedDelegate /*completion*/) { return false; }

// A linear search that skips null entries and returns the first match, sharing ownership with the
// list; null when no id matches.
std::shared_ptr<GameCoreUserManager::UserData> GameCoreUserManager::FindUserDataByLocalId(
    std::uint64_t localIdValue) const {
  for (const std::shared_ptr<UserData>& user : userDatas)
    if (user && user->localId == localIdValue) return user;
  return nullptr;
}

// --- Run-time manager ---------------------------------------------------------------------------

void GameCoreRuntimeManager::DispatchQueue::Post(std::function<void()> work) {
  // An empty function is refused here because calling it in Update would throw.
  if (!work) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

// Swaps the whole queue out under the lock, so the steps run without holding it and may post again
// without deadlock.
std::deque<std::function<void()>> GameCoreRuntimeManager::DispatchQueue::Take() {
  std::deque<std::function<void()>> work;
  std::lock_guard lock(mutex_);
  work.swap(pending_);
  return work;
}

void GameCoreRuntimeManager::Update() {
  // Work posted by a step lands in the emptied queue and waits for the next update. The batch is a
  // local, so it does not depend on the manager's lifetime.
  std::deque<std::function<void()>> work = dispatch_->Take();
  const engine::Ref<GameCoreRuntimeManager> self(this);
  for (std::function<void()>& step : work) {
    step();
    // A step may destroy the manager: what it left queued goes with it.
    if (!self) return;
  }
}

// --- Single-player engager ------------------------------------------------------------------------

GameCoreSinglePlayerEngager::GameCoreSinglePlayerEngager() {
  RegisterMessage("Engage", &GameCoreSinglePlayerEngager::Engage);
  RegisterMessage("SwitchEngagedUser", &GameCoreSinglePlayerEngager::SwitchEngagedUser);
}

std::shared_ptr<GameCoreUserManager::UserData> GameCoreSinglePlayerEngager::EngagedUser() { return engaged->user; }

void GameCoreSinglePlayerEngager::SetEngagedUser(std::shared_ptr<UserData> user) {
  EngagedState& state = *engaged;
  // Compares pointers, not contents: another object with the same local id counts as a change.
  if (state.user == user) return;
  // The new user is stored before the event is raised, so a handler that calls EngagedUser already
  // gets it. Either side may be null.
  std::shared_ptr<UserData> old = std::exchange(state.user, user);
  engine::Log::InfoFormat("{0} changed to {1} from {2}", "EngagedUser", UserText(user), UserText(old));
  state.changed.Invoke(user, old);
}

GameCoreSinglePlayerEngager::EngagedUserChangedEventHandler& GameCoreSinglePlayerEngager::EngagedUserChanged() {
  return engaged->changed;
}

// UserData::IsValid answers false in this build, so this is false even when a user has been set.
bool GameCoreSinglePlayerEngager::HasValidEngagedUser() {
  const std::shared_ptr<UserData>& user = engaged->user;
  return user && user->IsValid();
}

// Must run before a request is handed to the platform, since AddUserCompleted finds its way back
// through the queue stored here. The queue is stored even when the user manager returned is null.
GameCoreUserManager* GameCoreSinglePlayerEngager::UserManager() {
  GameCoreRuntimeManager* runtime = GameCoreRuntimeManager::Instance();
  if (!runtime) return nullptr;
  dispatch_ = runtime->Dispatch();
  return runtime->UserManager();
}

void GameCoreSinglePlayerEngager::Start() {
  if (engageOnStart) Engage();
}

void GameCoreSinglePlayerEngager::Engage() {
  GameCoreUserManager* users = UserManager();
  // Without a user manager the request ends here and raises neither event.
  if (!users) return;
  const engine::Ref<GameCoreSinglePlayerEngager> self(this);
  auto completion = [self](GameCoreUserManager::UserOperationResult result) {
    if (self) self->AddUserCompleted(result);
  };
  // False means the silent request did not start, so the UI request follows with its own copy of
  // the completion.
  if (!users->AddDefaultUserSilently(completion)) users->AddUserWithUI(completion);
}

// Skips the silent attempt, which would ask for the default user instead of offering a choice.
void GameCoreSinglePlayerEngager::SwitchEngagedUser() {
  GameCoreUserManager* users = UserManager();
  if (!users) return;
  const engine::Ref<GameCoreSinglePlayerEngager> self(this);
  users->AddUserWithUI([self](GameCoreUserManager::UserOperationResult result) {
    if (self) self->AddUserCompleted(result);
  });
}

void GameCoreSinglePlayerEngager::AddUserCompleted(GameCoreUserManager::UserOperationResult result) {
  // Called on the platform's dispatch thread: nothing of the world is touched here, not even the
  // engager's handle, which is made on the game's thread.
  const std::shared_ptr<GameCoreRuntimeManager::DispatchQueue> dispatch = dispatch_.lock();
  // The queue is held weakly: once the run-time manager has released it, the answer is dropped and
  // neither event is raised.
  if (!dispatch) return;
  // The lambda shares the life flag, so the flag can still be read after the engager is gone. It
  // is tested before any member is used, and on the game's thread, where OnDestroy clears it.
  dispatch->Post([this, alive = life_, result] {
    if (*alive) HandleAddUserCompleted(result);
  });
}

void GameCoreSinglePlayerEngager::HandleAddUserCompleted(GameCoreUserManager::UserOperationResult result) {
  GameCoreUserManager* users = UserManager();
  // Success alone is not enough: the manager may be gone or have no current user by the time the
  // queue runs. Those cases count as failure and leave the engaged user as it was.
  if (result == GameCoreUserManager::UserOperationResult::Success && users && users->CurrentUserData()) {
    SetEngagedUser(users->CurrentUserData());
    // Raised even when the same user is engaged again, unlike EngagedUserChanged.
    onNewUserEngaged.Invoke();
  } else {
    onEngageFailed.Invoke();
  }
}

// --- User data sync --------------------------------------------------------------------------------

void GameCoreUserDataInfoSync::OnEnable() {
  if (userDataSource == UserDataSource::Engaged) SetActor(GameCoreSinglePlayerEngager::EngagedUser());
  // Runs whatever the source, so an actor given by code is shown on enabling too.
  SyncInfo();
}

void GameCoreUserDataInfoSync::OnActorChanged(ActorType prevActor) {
  AgentBehaviour::OnActorChanged(std::move(prevActor));
  SyncInfo();
}

void GameCoreUserDataInfoSync::SyncInfo() {
  const ActorType user = Actor();
  // No user, or an invalid one, raises an empty string, which clears a gamertag shown earlier.
  userGamertag.Invoke(user && user->IsValid() ? user->gamertag : std::string());
}

// --- Process lifetime and preferences ---------------------------------------------------------------

void GameCorePlmManager::HandleSuspendingEvent() {
  // The stop must come first; after the start it would halt the new routine, as both go by the
  // same name.
  StopRoutine("PrepareToSuspend");
  StartRoutine("PrepareToSuspend", PrepareToSuspend());
}

engine::Routine GameCorePlmManager::PrepareToSuspend() {
  // Nested in this routine, so that a restart halts it too.
  if (commandBeforeReadyToSuspend) co_await commandBeforeReadyToSuspend->ExecuteRoutine();
  // On the console the platform is told here that the game may be suspended.
}

void GameCorePreferencesInitializer::OnPreferencesInit() {
  engine::Log::Info("The preference store is ready.", this);
  engine::Destroy(this);
}

// --- Xbox services ---------------------------------------------------------------------------------

void GameCoreXblProxy::SendEvent(const std::string& /*eventName*/) {}
void GameCoreXblProxy::UpdateAchievementForCurrentUser(const std::string& /*achievementId*/, float /*progress*/) {}
void GameCoreXblProxy::UpdateAchievement(const std::shared_ptr<UserData>& /*userData*/,
                                         const std::string& /*achievementId*/, float /*progress*/) {}
void GameCoreXblProxy::SetRichPresenceForCurrentUser(const std::string& /*presenceId*/) {}
void GameCoreXblProxy::SetRichPresence(const std::shared_ptr<UserData>& /*userData*/,
                                       const std::string& /*presenceId*/) {}

// Registers the two proxy operations that take a single string; the others need more arguments.
GameCoreXblProxyAgent::GameCoreXblProxyAgent() {
  RegisterMessage("SendEvent", &GameCoreXblProxyAgent::SendEvent);
  RegisterMessage("SetRichPresenceForCurrentUser", &GameCoreXblProxyAgent::SetRichPresenceForCurrentUser);
}

}  // namespace wx
