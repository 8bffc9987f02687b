/*
 * Runs one player's matchmaking as a state machine: search a bucket, join an open lobby or create
 * one, wait until it is full, then hide it and publish the players' attributes. SetState starts
 * the work of the state it enters; completion handlers, lobby updates and the timeout in Update
 * choose the next state. stateEntry_ numbers the entries, and calls that lead to a further state
 * carry that number so that a late answer cannot steer a newer state. Two condition components at
 * the end watch the state and the logic type and report changes.
 */
#include "online/join_lobby.h"

#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "online/lobby_attributes.h"
#include "online/login_manager.h"
#include "online/online_client.h"
#include "online/online_services.h"

namespace online {

using engine::Log;

OnlineClient* EosJoinLobby::Client() const { return OnlineServicesManager::Client(); }

// Null covers three cases: no client, no lobby, and a lobby that is not valid. Callers read it as
// not being in a lobby.
const Lobby* EosJoinLobby::CurrentLobby() const {
  auto* client = Client();
  const Lobby* lobby = client ? client->CurrentLobby() : nullptr;
  return lobby && lobby->IsValid() ? lobby : nullptr;
}

std::string EosJoinLobby::LocalUserId() const {
  auto* client = Client();
  return client ? client->UserId() : std::string();
}

std::string EosJoinLobby::CurrentLobbyText() const {
  return EosUtilities::LobbyToString(CurrentLobby(), LocalUserId());
}

// The logic types other than JoinRandom share the customized id, so a player who creates with a
// code and one who joins with the same code meet in one bucket.
std::string EosJoinLobby::BucketIdForCurrentLogic() const {
  return currentLogicType == LogicType::JoinRandom ? std::string(RandomLobbyBucketId) : customizedLobbyBucketId_;
}

void EosJoinLobby::SetCustomizedLobbyBucketId(const std::string& code) {
  if (code == customizedLobbyBucketId_) return;
  customizedLobbyBucketId_ = code;
  onCustomizedLobbyBucketIdChanged.Invoke(code);
}

void EosJoinLobby::OnEnable() {
  if (auto* client = Client()) listenerId_ = client->AddLobbyListener([this](const Lobby&) { OnLobbyUpdated(); }, this);
}

// 0 stands for no listener, so a repeated call removes nothing.
void EosJoinLobby::OnDisable() {
  if (auto* client = Client(); client && listenerId_) client->RemoveLobbyListener(listenerId_);
  listenerId_ = 0;
}

// Entering the current state again does nothing: its work is not restarted and the entry number
// stays. The work runs inside this call and may change the state again, as when JoinTarget fails
// and OnError sets Idle, so a caller cannot assume that the requested state still holds on return.
void EosJoinLobby::SetState(StateType state) {
  if (state == currentState_) return;
  currentState_ = state;
  // Raised before the work below starts, so the calls issued there capture the new number.
  ++stateEntry_;
  switch (state) {
    case StateType::Search:
      Search();
      break;
    case StateType::CreateLobby:
      CreateMyLobby();
      break;
    case StateType::Wait:
      waitOtherMemberStartTime_ = engine::Time().realtimeSinceStartup();
      break;
    case StateType::LeaveToJoinTarget: {
      std::uint64_t entry = stateEntry_;
      Client()->LeaveLobby(
          CurrentLobby() ? CurrentLobby()->id : std::string(),
          [this, entry](const Response& r) { OnLeaveLobbyToJoinCompleted(r, entry); }, this);
      break;
    }
    case StateType::JoinTargetLobby:
      JoinTarget();
      break;
    case StateType::PrepareLobbyToPlay:
      PrepareLobbyToPlay();
      break;
    // Idle and LobbyReadyToPlay have no work on entry.
    default:
      break;
  }
}

// Comparing the state alone would not be enough. If a search is issued at entry 3, cancelled at 4
// and started again at 5, the first answer arrives while the state is Search once more, and only
// its number 3 shows that it is stale.
bool EosJoinLobby::StillIssuing(std::uint64_t entry, const char* name) const {
  if (entry == stateEntry_) return true;
  Log::WarningFormat(this, "{0} arrived in state {1}, after the state that issued it. Ignore it.", name,
                     engine::EnumToString(currentState_));
  return false;
}

void EosJoinLobby::OnError(const std::string& errorMessage) {
  // Idle is set before the message goes out, so a listener can call JoinRandomLobby again at once.
  SetState(StateType::Idle);
  Log::Error(errorMessage, this);
  onErrorMessage.Invoke(errorMessage);
}

void EosJoinLobby::JoinRandomLobby() {
  if (currentState_ != StateType::Idle) {
    Log::WarningFormat(this, "Cannot {0} in state {1}", "JoinRandomLobby", engine::EnumToString(currentState_));
    return;
  }
  if (!EosLoginManager::HasProductUser()) {
    OnError("User is not logged in.");
    return;
  }
  // Starts whichever logic type is selected, not just the random one. CreateCustomized skips the
  // search and makes its lobby straight away.
  SetState(currentLogicType == LogicType::CreateCustomized ? StateType::CreateLobby : StateType::Search);
}

void EosJoinLobby::Cancel() {
  if (currentState_ == StateType::LobbyReadyToPlay) {
    Log::WarningFormat(this, "Cannot {0} in state {1}", "Cancel", engine::EnumToString(currentState_));
    return;
  }
  // Idle comes before leaving, so that answers still on their way find the run cancelled. A lobby
  // whose creation is still pending is not visible here; OnCreateMyLobbyCompleted leaves it when
  // it arrives.
  SetState(StateType::Idle);
  if (CurrentLobby()) LeaveLobby();
}

// Requires a current lobby, since the id is read without a test; both callers check first. The
// result is only logged and changes no state.
void EosJoinLobby::LeaveLobby() {
  Client()->LeaveLobby(
      CurrentLobby()->id,
      [this](const Response& r) {
        Log::InfoFormat(this, "{0}: Result = {1}", "OnLeaveLobbyCompleted", ResultName(r.result));
      },
      this);
}

void EosJoinLobby::Search() {
  // Clears the earlier choice, so a target from a previous search cannot be joined by mistake.
  joinTargetSearchResult_.reset();
  std::uint64_t entry = stateEntry_;
  Client()->SearchLobbies(
      BucketIdForCurrentLogic(), 0, [this, entry](const Response& r) { OnSearchCompleted(r, entry); }, this);
}

void EosJoinLobby::OnSearchCompleted(const Response& response, std::uint64_t entry) {
  Log::InfoFormat(this, "{0}: Result = {1}", "OnSearchCompleted", ResultName(response.result));
  // Idle is tested first, so an answer that arrives after a cancel is dropped without a warning.
  if (currentState_ == StateType::Idle || !StillIssuing(entry, "OnSearchCompleted")) return;
  if (response.result != OnlineResult::Success) {
    OnError(engine::Format("Search failed: Result {0}", ResultName(response.result)));
    return;
  }
  Log::InfoFormat(this, "Found {0} search results.", response.lobbies.size());
  const std::string me = LocalUserId();
  // These point into the response and are valid only while this handler runs.
  std::vector<const Lobby*> candidates;
  for (const auto& lobby : response.lobbies) {
    if (lobby.id.empty() || lobby.ownerId.empty()) {
      Log::WarningFormat(this, "Invalid search result: Lobby = {0}, Details = {1}, LobbyId = {2}, LobbyOwner = {3}",
                         "Lobby", "Details", lobby.id, lobby.ownerId);
      continue;
    }
    Log::Info("Valid search result: " + EosUtilities::LobbyToString(&lobby, me), this);
    // A player who searches while waiting in a lobby of their own can get that lobby back as a
    // result, so it is skipped along with full ones.
    if (lobby.ownerId != me && !lobby.IsFull()) candidates.push_back(&lobby);
  }
  const Lobby* current = CurrentLobby();
  if (candidates.empty()) {
    // A customized join does not create a lobby when none is found; it waits and Update searches
    // again. The other logic types stay in the lobby they have, where others can find them, or
    // create one.
    if (currentLogicType == LogicType::JoinCustomized) {
      Log::Info("No valid customized lobby to join. Wait.", this);
      SetState(StateType::Wait);
    } else if (current) {
      Log::Info("No valid lobby to join. But I'm in a lobby now (" + CurrentLobbyText() + "). Wait.", this);
      SetState(StateType::Wait);
    } else {
      Log::Info("No valid lobby to join, and I'm not in any lobby. Create my lobby and wait other member.", this);
      SetState(StateType::CreateLobby);
    }
    return;
  }
  Log::InfoFormat(this, "Has {0} can-join results.", candidates.size());
  // A random pick spreads players who search at the same time over the open lobbies instead of
  // sending them all to the first.
  int index = world().random().Range(0, static_cast<int>(candidates.size()));
  // Copied, because the response is gone by the time a join that must first leave the current
  // lobby is issued.
  joinTargetSearchResult_ = *candidates[static_cast<std::size_t>(index)];
  Log::Info("Choose random lobby to join: ID = " + joinTargetSearchResult_->id, this);
  if (current) {
    Log::Info("I'm in a lobby now (" + CurrentLobbyText() + "). Leave it before join target lobby.", this);
    SetState(StateType::LeaveToJoinTarget);
  } else {
    Log::Info("I'm not in any lobby. Join target lobby.", this);
    SetState(StateType::JoinTargetLobby);
  }
}

void EosJoinLobby::CreateMyLobby() {
  std::string bucket = BucketIdForCurrentLogic();
  Log::Info("CreateMyLobby: BucketId = " + bucket, this);
  std::uint64_t entry = stateEntry_;
  Client()->CreateLobby(
      bucket, maxPlayers, LobbyPermission::PublicAdvertised,
      [this, entry](const Response& r) { OnCreateMyLobbyCompleted(r, entry); }, this);
}

void EosJoinLobby::OnCreateMyLobbyCompleted(const Response& response, std::uint64_t entry) {
  // A failure left no lobby to clean up, so a stale one is simply ignored. A success is handled
  // differently below, because the player is then in a lobby whatever the state is.
  if (response.result != OnlineResult::Success) {
    if (!StillIssuing(entry, "OnCreateMyLobbyCompleted")) return;
    OnError(engine::Format("Create lobby failed: result = {0}", ResultName(response.result)));
    return;
  }
  if (!CurrentLobby()) {
    OnError("Invalid lobby created. ID = " + response.lobby.id);
    return;
  }
  // Tested before StillIssuing: after a cancel the number no longer matches, and returning there
  // would leave the player in a lobby nobody is waiting in.
  if (currentState_ == StateType::Idle) {
    Log::Info("Lobby created but it's idle now. Leave the lobby.", this);
    LeaveLobby();
    return;
  }
  // After a cancel and a new start the state belongs to the newer run, and this answer must not
  // push it into Wait.
  if (!StillIssuing(entry, "OnCreateMyLobbyCompleted")) return;
  Log::Info("Lobby created. Wait for other member.", this);
  Log::Info(CurrentLobbyText(), this);
  SetState(StateType::Wait);
}

void EosJoinLobby::OnLeaveLobbyToJoinCompleted(const Response& response, std::uint64_t entry) {
  Log::InfoFormat(this, "{0}: result = {1}", "OnLeaveLobbyToJoinCompleted", ResultName(response.result));
  if (currentState_ == StateType::Idle || !StillIssuing(entry, "OnLeaveLobbyToJoinCompleted")) return;
  if (response.result != OnlineResult::Success) {
    OnError(engine::Format("Leave lobby failed: Result = {0}", ResultName(response.result)));
    return;
  }
  // The join is issued only once the leave has succeeded, so the player is not in two lobbies.
  SetState(StateType::JoinTargetLobby);
}

void EosJoinLobby::JoinTarget() {
  if (!joinTargetSearchResult_ || !joinTargetSearchResult_->IsValid()) {
    OnError("Cannot join target lobby. It's invalid.");
    return;
  }
  std::uint64_t entry = stateEntry_;
  Client()->JoinLobby(
      joinTargetSearchResult_->id, [this, entry](const Response& r) { OnJoinTargetLobbyCompleted(r, entry); }, this);
}

void EosJoinLobby::OnJoinTargetLobbyCompleted(const Response& response, std::uint64_t entry) {
  Log::InfoFormat(this, "{0}: Result = {1}", "OnJoinTargetLobbyCompleted", ResultName(response.result));
  if (currentState_ == StateType::Idle || !StillIssuing(entry, "OnJoinTargetLobbyCompleted")) return;
  if (response.result == OnlineResult::NotFound || response.result == OnlineResult::LobbyFull) {
    // The lobby went or filled between the search and the join: another player's matchmaking
    // took it, or left it to join this one's at the same moment. Both search again, each after a
    // wait of its own, so that two players who cross do not cross again.
    const float delay = world().random().Range(kRetryDelayMin, kRetryDelayMax);
    Log::InfoFormat(this, "The target lobby is gone ({0}). Search again soon.", ResultName(response.result));
    SetState(StateType::Wait);
    // Backdates the wait so that only the delay remains. It must follow SetState, which sets the
    // start to the present time. With a wait time of 10, a present time of 100 and a delay of 2,
    // the start becomes 92 and Update searches again at 102.
    waitOtherMemberStartTime_ = engine::Time().realtimeSinceStartup() - WaitTime() + delay;
    return;
  }
  if (response.result != OnlineResult::Success) {
    OnError(engine::Format("Join target lobby failed: Result = {0}", ResultName(response.result)));
    return;
  }
  Log::Info(CurrentLobbyText(), this);
  // Even if this join filled the lobby, it is OnLobbyUpdated that moves on to PrepareLobbyToPlay.
  SetState(StateType::Wait);
}

// Success changes no state here: LobbyReadyToPlay is set by OnLobbyUpdated when the new permission
// shows in the lobby. A failure ends the run unless it is already Idle.
void EosJoinLobby::OnModifyLobbyToHideCompleted(const Response& response) {
  Log::InfoFormat(this, "{0}: Result = {1}", "OnModifyLobbyToHideCompleted", ResultName(response.result));
  Log::Info(CurrentLobbyText(), this);
  if (response.result != OnlineResult::Success && currentState_ != StateType::Idle)
    OnError(engine::Format("Modify lobby to hide failed: Result = {0}", ResultName(response.result)));
}

void EosJoinLobby::OnLobbyUpdated() {
  Log::Info("OnLobbyUpdated", this);
  Log::Info(CurrentLobbyText(), this);
  const Lobby* lobby = CurrentLobby();
  // Nothing moves forward until the lobby is full, so updates about a half-filled lobby end here.
  if (currentState_ == StateType::Idle || !lobby || !lobby->IsFull()) return;
  if (currentState_ == StateType::PrepareLobbyToPlay) {
    // The owner's change to InviteOnly is the signal for owner and joiners alike, so members who
    // cannot modify the lobby also learn that it is ready.
    if (lobby->permission == LobbyPermission::InviteOnly) {
      Log::InfoFormat(this, "Lobby permission level changed to {0} while preparing. Change state to {1}",
                      engine::EnumToString(lobby->permission), engine::EnumToString(StateType::LobbyReadyToPlay));
      SetState(StateType::LobbyReadyToPlay);
    }
    return;
  }
  // Updates that come later, such as members' attributes, must not start the preparation again.
  if (currentState_ == StateType::LobbyReadyToPlay) return;
  Log::Info("Lobby is full. Prepare lobby to play.", this);
  // Reached from other active states as well as Wait. If the lobby fills during a new search, the
  // entry number rises and StillIssuing rejects the search's answer, so the player stays in the
  // full lobby.
  SetState(StateType::PrepareLobbyToPlay);
}

// Looks the lobby up for each write and drops the write without one. No completion is passed, so a
// failed write does not stop the preparation.
void EosJoinLobby::WriteMemberAttribute(const Attribute& attribute) {
  if (const Lobby* lobby = CurrentLobby()) Client()->SetMemberAttribute(lobby->id, attribute, nullptr);
}

void EosJoinLobby::PrepareLobbyToPlay() {
  const Lobby* lobby = CurrentLobby();
  if (!lobby) return;
  // Only the owner hides the lobby and marks itself as host; owner and joiners both go on to write
  // the attributes below.
  if (lobby->ownerId == LocalUserId()) {
    Log::Info("As the owner, I'll hide the lobby.", this);
    Client()->ModifyLobby(
        lobby->id, LobbyPermission::InviteOnly, 0, [this](const Response& r) { OnModifyLobbyToHideCompleted(r); },
        this);
    Log::Info("As the owner, I'll set IsHost member attribute.", this);
    EosLobbyMemberAttributeSafeSetter::Replace(gameObject(), Client(),
                                               Attribute::Bool(EosLobbyAttributeKeys::IsHost, true));
  }
  std::int64_t skin = playerSkinChoice ? playerSkinChoice() : 0;
  Log::InfoFormat(this, "Set skin ID {0} to member attribute.", skin);
  WriteMemberAttribute(Attribute::Int64(EosLobbyAttributeKeys::SkinId, skin));
  // A source that is not set and one that has no value yet both publish 0.
  std::int64_t wins = remoteVsStatsWins ? remoteVsStatsWins().value_or(0) : 0;
  Log::InfoFormat(this, "Set stats {0} {1} to member attribute.", "historyWins", wins);
  WriteMemberAttribute(Attribute::Int64(EosLobbyAttributeKeys::HistoryWins, wins));
  // Kept as an optional so that a missing score can be logged before 0 is published in its place;
  // a real score of 0 gives no warning.
  std::optional<std::int64_t> known = seasonBigScore ? seasonBigScore() : std::nullopt;
  if (!known) Log::Warning("Cannot get bigScore from EosSeasonLeaderboardManager now", this);
  std::int64_t bigScore = known.value_or(0);
  Log::InfoFormat(this, "Set stats {0} {1} to member attribute.", "bigScore", bigScore);
  WriteMemberAttribute(Attribute::Int64(EosLobbyAttributeKeys::BigScore, bigScore));
  // A device-id user has no account name of its own: the name it signed in with is published.
  if (std::string name = EosPlayerInfoManager::GetCurrentDisplayName(); !name.empty())
    WriteMemberAttribute(Attribute::String(EosLobbyAttributeKeys::DisplayName, name));
}

float EosJoinLobby::WaitTime() const {
  if (currentLogicType == LogicType::JoinRandom) return waitTimeForJoinRandom;
  if (currentLogicType == LogicType::JoinCustomized) return waitTimeForJoinCustomized;
  // Not used as a timeout: Update returns before reading it for CreateCustomized.
  return 0;
}

void EosJoinLobby::Update() {
  // A created customized lobby waits without limit for someone with the code. The other logic
  // types search again when their time is up.
  if (currentState_ != StateType::Wait || currentLogicType == LogicType::CreateCustomized) return;
  if (engine::Time().realtimeSinceStartup() - waitOtherMemberStartTime_ >= WaitTime()) {
    Log::Info("Wait time out. Back to search.", this);
    // Searching does not leave the current lobby, so others can still join it meanwhile. This lets
    // two players who each wait in a lobby of their own find one another.
    SetState(StateType::Search);
  }
}

EosJoinLobby::StateType SwitchConditionEosJoinLobbyState::CurrentValue() const {
  // Without a target the condition reads as Idle.
  return joinLobby ? joinLobby->CurrentState() : EosJoinLobby::StateType::Idle;
}

void SwitchConditionEosJoinLobbyState::Update() {
  auto now = CurrentValue();
  if (now == lastState) return;
  // Stored before the notification, so code that runs in response already sees the new value.
  // Polling once per Update means that a state entered and left between two updates goes
  // unreported.
  lastState = now;
  OnConditionChanged();
}

EosJoinLobby::LogicType SwitchConditionEosJoinLogicType::CurrentValue() const {
  // Without a target the condition reads as JoinRandom.
  return joinLobby ? joinLobby->CurrentLogicType() : EosJoinLobby::LogicType::JoinRandom;
}

void SwitchConditionEosJoinLogicType::Update() {
  auto now = CurrentValue();
  // Reports only a change from the last value seen, not each update.
  if (now == lastLogic) return;
  lastLogic = now;
  OnConditionChanged();
}

}  // namespace online
