/*
 * Runs the local device's half of a two-member online match, with the lobby's member attributes as
 * the channel between the devices. At the start both sides agree on creature ids, then the host
 * publishes a first snapshot and plays, while the guest polls for that snapshot, loads it and
 * plays. After that, own moves are written out when they start and a snapshot follows when they
 * have settled; the other member's are read on lobby updates and queued in the
 * RemoteMatchReplayer, which is enabled for the opponent's rounds. Update drives the pending
 * writes, judges a match whose lobby broke up and remembers what OnDestroy needs for its last
 * report.
 */
#include "online/match/remote_match_controller.h"

#include <limits>
#include <string>

#include "duel/battle_game_configure.h"
#include "duel/creature.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "duel/saves/match_save_data.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/lobby_attributes.h"
#include "online/login_manager.h"
#include "online/match/match_attributes.h"
#include "online/match/remote_match_replayer.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "online/protocol/names.h"
#include "presentation/creature_skin_manager.h"
#include "rules/board/elements_source.h"

namespace online {

namespace {

// A member's 64-bit count as the creature keeps it: its low 32 bits, 0 when negative.
int CountOf(const Attribute& attribute) {
  // The high half is dropped before the sign is looked at: 4294967301 gives 5, while 3000000000
  // becomes -1294967296 and so ends as 0.
  const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(attribute.asInt64));
  // The result must not be negative, because UpdateCreaturesRemoteInfos takes a negative count in
  // the creature's info as one not yet filled in.
  return value < 0 ? 0 : value;
}

}  // namespace

OnlineClient* EosRemoteMatchController::Client() { return OnlineServicesManager::Client(); }

// Null without a client, without a lobby or with an invalid one. A non-null result therefore also
// means that Client() is there, which callers rely on when they use Client() unchecked after it.
const Lobby* EosRemoteMatchController::CurrentLobby() {
  OnlineClient* client = Client();
  const Lobby* lobby = client ? client->CurrentLobby() : nullptr;
  return lobby && lobby->IsValid() ? lobby : nullptr;
}

// Anything but a running round controller counts as Initialize, also a controller that is gone, so
// code that asks for Play needs no null check of its own first.
EosRemoteMatchController::StateType EosRemoteMatchController::CurrentStateType() const {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  return rounds && rounds->IsPlaying() ? StateType::Play : StateType::Initialize;
}

// The index is local, 0 for the creature played on this device, whereas the id is shared by both
// devices. The guest's own creature thus has index 0 and id 1.
wx::Creature* EosRemoteMatchController::PcCreature() const {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  if (!rounds) return nullptr;
  for (const engine::Ref<wx::Creature>& creature : rounds->CreatureSequence())
    if (creature && creature->index == 0) return creature.get();
  return nullptr;
}

// Compares with the owner the lobby names at this moment, so the answer can change if the lobby
// gets another owner.
bool EosRemoteMatchController::IsLobbyOwner() const {
  const Lobby* lobby = CurrentLobby();
  return lobby && lobby->ownerId == Client()->UserId();
}

// Reads the role back from the id that SetCreatureIds gave, not from the lobby, so a later change
// of owner does not alter it. It says nothing useful before the ids are set.
bool EosRemoteMatchController::IsLobbyOwnerOnStart() const {
  wx::Creature* pc = PcCreature();
  return pc && pc->id == 0;
}

// Stricter than IsLoggedInAndInLobby by the full lobby. When the opponent leaves, this turns false
// while the other stays true, and CheckMatchFinish tells the two kinds of break-up apart by that.
bool EosRemoteMatchController::IsReadyToRemotePlay() const {
  const Lobby* lobby = CurrentLobby();
  return EosLoginManager::HasProductUser() && lobby && lobby->IsFull();
}

bool EosRemoteMatchController::IsLoggedInAndInLobby() const {
  return EosLoginManager::HasProductUser() && CurrentLobby();
}

RemoteMatchReplayer* EosRemoteMatchController::Replayer() const {
  return gameObject()->GetComponent<RemoteMatchReplayer>();
}

// False without a running match or a current creature.
bool EosRemoteMatchController::IsPlayingMyRound() const {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  if (!rounds || !rounds->IsPlaying()) return false;
  wx::Creature* current = rounds->CurrentCreature();
  // While the round is changing it still counts as the previous creature's: from the opponent to
  // the local one this stays false until the change is over. With no previous creature, as there
  // may be at the first round, the target decides.
  if (rounds->IsChangingRound())
    current = rounds->ChangingRoundPrevCreature() ? rounds->ChangingRoundPrevCreature()
                                                  : rounds->ChangingRoundTargetCreature();
  return current && current == PcCreature();
}

// Play must begin from SetupMatch or GuestWaitForMatchInitialization, after both devices hold the
// same match, so the controller may not start by itself.
void EosRemoteMatchController::Awake() {
  if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) rounds->SetAutoPlayOnStart(false);
}

void EosRemoteMatchController::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine EosRemoteMatchController::StartRoutineBody() {
  // Done again here for a round controller that had no instance yet in Awake.
  if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) rounds->SetAutoPlayOnStart(false);
  // Not being ready at this point is final: the event is raised and the routine ends without
  // setting ids or a match.
  if (!IsReadyToRemotePlay()) {
    engine::Log::InfoFormat(this, "Failed to initialize: {0} = {1}, {2} = {3}", "IsLoggedInAndInLobby",
                            IsLoggedInAndInLobby(), "IsReadyToRemotePlay", IsReadyToRemotePlay());
    onInitializeFailed.Invoke();
    co_return;
  }
  engine::Log::Info("Ready to initialize remote game.", this);
  // The ids come before the match, since a snapshot names its creatures by id and both devices
  // must mean the same creature by it.
  SetCreatureIds();
  UpdateCreaturesRemoteInfos();
  co_await engine::NextFrame();
  SetupMatch();
}

void EosRemoteMatchController::SetCreatureIds() {
  const bool owner = IsLobbyOwner();
  engine::Log::InfoFormat(this, "{0}: IsLobbyOwner = {1}", "SetCreatureIds", owner);
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  if (!rounds) return;
  for (const engine::Ref<wx::Creature>& creature : rounds->CreatureSequence()) {
    if (!creature) continue;
    // On the host index 0 gets id 0 and index 1 gets id 1; on the guest index 0 gets id 1 and
    // index 1 gets id 0. Either way the host's creature has id 0 on both devices.
    creature->id = (creature->index == 0) != owner ? 1 : 0;
    engine::Log::InfoFormat(this, "Creature {0} id set to {1}", creature->ToString(), creature->id);
  }
}

// The host's steps depend on their order: seed the sources, set the match up, publish it, play.
// Seeding after the snapshot was saved would leave the guest without the sequences the host draws
// from.
void EosRemoteMatchController::SetupMatch() {
  if (IsLobbyOwner()) {
    engine::Log::Info("As the lobby owner, I'll initialize the new match.", this);
    // Each source draws from a sequence of its own, whose position travels in the snapshots, so
    // that both devices draw the same elements.
    if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) {
      engine::Random& random = engine::World::Current().random();
      for (const engine::Ref<wx::Creature>& creature : rounds->CreatureSequence())
        if (wx::ElementsSource* source = creature ? creature->ElementsSource() : nullptr)
          source->ownRandom.emplace(static_cast<std::uint32_t>(
              random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    if (battleGameConfigure) {
      engine::Log::InfoFormat(this, "{0} Setup", battleGameConfigure->ToString());
      battleGameConfigure->Setup();
    }
    // Published before Play, because the guest refuses a first snapshot in which a round has begun
    // or a move has been made.
    SaveMatchToLobbyAttributes();
    if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) rounds->Play();
  } else {
    engine::Log::Info(
        "As the room guest, I'll wait for the room owner to initialize the match and update lobby properties.", this);
    StartRoutine("GuestWaitForMatchInitialization", GuestWaitForMatchInitialization());
  }
}

// Polls the lobby itself, since OnLobbyUpdated ignores updates until play has begun. The loop ends
// by loading a fitting snapshot or by the lobby no longer being ready.
engine::Routine EosRemoteMatchController::GuestWaitForMatchInitialization() {
  engine::Log::Info("GuestWaitForMatchInitialization", this);
  while (true) {
    co_await engine::WaitForSecondsRealtime(kGuestPollInterval);
    if (!IsReadyToRemotePlay()) {
      // The host left (or the sign-in went) before publishing: there is no match to wait for.
      engine::Log::Warning("The lobby is no longer ready while waiting for the host's match. Initialize failed.", this);
      onInitializeFailed.Invoke();
      co_return;
    }
    std::shared_ptr<wx::MatchSaveData> match = ReadMatchSaveDataFromLobby(CurrentLobby());
    if (match && match->MatchHasInitialized()) {
      // The host sets the match up, but only as a match that has not begun.
      if (std::string why = WhyNotANewMatch(*match); !why.empty()) {
        if (why != refusedSetup_)
          engine::Log::WarningFormat(this, "The host's match is refused: it is not a new match: {0}", why);
        // The same refused snapshot is met again at each poll, so a reason is logged when it
        // differs from the last one. The wait goes on, as the host may still publish a fitting
        // match.
        refusedSetup_ = why;
        continue;
      }
      engine::Log::Info("Match has been initialized. Guest waiting finished. Load match and Play.", this);
      // Loading comes before Play so that the rounds begin from the host's state, and the replayer
      // is told which snapshot the local match now stands at before lobby updates start to bring
      // it more.
      match->Load();
      if (RemoteMatchReplayer* replayer = Replayer()) replayer->MarkMatchAsLoaded(match);
      if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) rounds->Play();
      co_return;
    }
  }
}

// The local creature is found by its index, so subscribing does not depend on SetCreatureIds
// having run.
void EosRemoteMatchController::OnEnable() {
  if (OnlineClient* client = Client())
    lobbyListenerId_ = client->AddLobbyListener([this](const Lobby&) { OnLobbyUpdated(); }, this);
  if (wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) {
    rounds->waitForSettledOperations = true;
    rounds->OperationsSettled.Add(this, &EosRemoteMatchController::OnOperationsSettled);
    // The watched objects are remembered so that OnDisable unsubscribes from the same ones, even
    // if Instance() or PcCreature() gives something else by then.
    watchedRounds_ = rounds;
  }
  if (wx::Creature* pc = PcCreature()) {
    if (wx::CreatureOperationDetector* detector = pc->OperationDetector()) {
      detector->OperationStarted.Add(this, &EosRemoteMatchController::HandlePcOperationStarted);
      detector->OperationFinished.Add(this, &EosRemoteMatchController::HandlePcOperationEnded);
      watchedDetector_ = detector;
    }
  }
}

void EosRemoteMatchController::OnDisable() {
  if (OnlineClient* client = Client(); client && lobbyListenerId_) client->RemoveLobbyListener(lobbyListenerId_);
  // 0 stands for no listener; with it and the cleared pointers a second OnDisable in a row does
  // nothing.
  lobbyListenerId_ = 0;
  if (watchedDetector_) {
    watchedDetector_->OperationStarted.Remove(this, &EosRemoteMatchController::HandlePcOperationStarted);
    watchedDetector_->OperationFinished.Remove(this, &EosRemoteMatchController::HandlePcOperationEnded);
  }
  watchedDetector_ = nullptr;
  if (watchedRounds_) watchedRounds_->OperationsSettled.Remove(this, &EosRemoteMatchController::OnOperationsSettled);
  watchedRounds_ = nullptr;
}

// The common gate of both move handlers. It asks for a lobby but not for a full one, so a move
// made just after the opponent left still passes until the match is judged.
bool EosRemoteMatchController::ActsOnOwnOperation(const wx::CreatureOperation* operation) const {
  return operation && operation->IsValid() && IsLoggedInAndInLobby() && CurrentStateType() == StateType::Play;
}

void EosRemoteMatchController::HandlePcOperationStarted(wx::CreatureOperationDetector*,
                                                        std::shared_ptr<wx::CreatureOperation> operation) {
  engine::Log::InfoFormat(this, "{0}, {1}, state = {2}", "HandlePcOperationStarted",
                          operation ? operation->ToString() : std::string("null"),
                          engine::EnumToString(CurrentStateType()));
  if (!ActsOnOwnOperation(operation.get())) {
    engine::Log::Info("Don't set operation to lobby member properties.", this);
    return;
  }
  engine::Log::InfoFormat(this, "Set operation {0} to lobby member attributes.", operation->operationNumber);
  // Every move reaches the opponent, each after the one before: a newer one waits for the write
  // of the older rather than replacing it.
  if (std::optional<Attribute> attribute = CreatureOperationToLobbyAttribute(operation.get()))
    operationsToWrite_.push_back(*attribute);
  // Goes out at once when no write is under way, otherwise Update tries again in each frame.
  // Sending at the start of the move lets the opponent replay it without waiting for its end.
  WriteNextOperation();
}

// Keeps one move write at a time, oldest first. With move 5 being written and 6 and 7 queued, 6
// starts when the setter reference reads empty, and 7 after that. The reference is not reset here,
// so the queue depends on it becoming empty when a write is over.
void EosRemoteMatchController::WriteNextOperation() {
  if (operationAttributeSafeSetter || operationsToWrite_.empty()) return;
  operationAttributeSafeSetter =
      EosLobbyMemberAttributeSafeSetter::AddComponentTo(gameObject(), Client(), operationsToWrite_.front());
  operationsToWrite_.pop_front();
}

void EosRemoteMatchController::HandlePcOperationEnded(wx::CreatureOperationDetector*,
                                                      std::shared_ptr<wx::CreatureOperation> operation) {
  engine::Log::InfoFormat(this, "{0}, {1}, state = {2}, myRound = {3}", "HandlePcOperationEnded",
                          operation ? operation->ToString() : std::string("null"),
                          engine::EnumToString(CurrentStateType()), IsPlayingMyRound());
  if (!ActsOnOwnOperation(operation.get())) {
    engine::Log::Info("Don't save match on operation ended.", this);
    return;
  }
  // The match is saved once everything the move set going has ended (OnOperationsSettled).
  lastOwnOperation_ = operation->operationNumber;
}

// Runs for the moves of both players. The state goes to the replayer each time, but is published
// only when the count is that of the last own move: after own move 7 a count of 7 is published,
// while the opponent's move 8 is left for the opponent to publish. HandlePcOperationEnded must
// have noted the number before this runs.
void EosRemoteMatchController::OnOperationsSettled(wx::VsGameRoundController*, int count) {
  auto settled = std::make_shared<wx::MatchSaveData>();
  settled->Save();
  if (RemoteMatchReplayer* replayer = Replayer()) replayer->KeepSettledState(settled);
  if (count == lastOwnOperation_ && IsLoggedInAndInLobby()) PublishMatch(*settled);
}

void EosRemoteMatchController::SaveMatchToLobbyAttributes() {
  wx::MatchSaveData match;
  match.Save();
  PublishMatch(match);
}

void EosRemoteMatchController::PublishMatch(const wx::MatchSaveData& match) {
  engine::Log::InfoFormat(this, "{0}, frame = {1}, realTime = {2:f4}", "SaveMatchToLobbyAttributes",
                          engine::Time().frameCount(), engine::Time().realtimeSinceStartup());
  engine::Log::InfoFormat(this, "Set match {0} to lobby member attributes.", match.operationsCount);
  // Snapshots are not queued as moves are: a newer one holds the whole state, so the older write
  // need not be finished first.
  if (std::optional<Attribute> attribute = MatchSaveDataToLobbyAttribute(&match))
    matchAttributeSafeSetter = EosLobbyMemberAttributeSafeSetter::Replace(gameObject(), Client(), *attribute);
}

void EosRemoteMatchController::OnLobbyUpdated() {
  engine::Log::InfoFormat(this, "{0}, frame = {1}, realTime = {2:f4}, state = {3}", "OnLobbyUpdated",
                          engine::Time().frameCount(), engine::Time().realtimeSinceStartup(),
                          engine::EnumToString(CurrentStateType()));
  // Updates from before play are not lost: attributes are read whole at the next update, and
  // Update fills in the creatures' infos once play begins.
  if (CurrentStateType() != StateType::Play) return;
  if (IsPlayingMyRound()) LoadOpponentSkin();
  UpdateCreaturesRemoteInfos();
  TryToCacheReplayData();
}

void EosRemoteMatchController::LoadOpponentSkin() {
  engine::Log::Info("LoadOpponentSkin. Just load opponent's skin.", this);
  wx::Creature* pc = PcCreature();
  wx::Creature* opponent = pc ? pc->opponent.get() : nullptr;
  wx::CreatureSkinManager* skins = opponent ? opponent->SkinManager() : nullptr;
  if (!skins) return;
  const int skin = EosLobbyAttributeUtilities::ReadOtherMemberSkinId(CurrentLobby(), Client()->UserId());
  // Without a skin in the lobby the opponent keeps the one it wears.
  if (skin != kNoSkin) skins->SetSkinById(skin);
}

// May be called repeatedly: a part is filled in while it is still unset and then left alone, so a
// name or count that changes in the lobby during the match does not reach the creature.
void EosRemoteMatchController::UpdateCreaturesRemoteInfos() {
  const Lobby* lobby = CurrentLobby();
  if (!lobby) return;
  // The local member plays the local creature and the other one the opponent: this holds also
  // before the host's "HOST" has reached this device.
  wx::Creature* pc = PcCreature();
  for (const LobbyMember& member : lobby->members) {
    wx::Creature* creature = member.userId == Client()->UserId() ? pc : (pc ? pc->opponent.get() : nullptr);
    if (!creature) continue;
    const int id = creature->id;
    // This is a copy; changes to it reach the creature through SetRemoteInfo below.
    wx::CreatureRemoteInfo info = creature->RemoteInfo();
    if (!info.userInfo.IsValid()) {
      info.userInfo.id = member.userId;
      info.userInfo.displayName = CleanDisplayName(member.displayName);
      engine::Log::InfoFormat(this, "Creature (id {0}) remote user info updated: {1}", id, info.userInfo.ToString());
    }
    // A negative count means not yet known. Once 12 has been read, a later 13 is ignored; a
    // missing attribute or one of another type leaves the count open for a later update.
    if (const Attribute* wins = member.Find(EosLobbyAttributeKeys::HistoryWins);
        info.historyWins < 0 && wins && wins->type == AttributeType::Int64) {
      info.historyWins = CountOf(*wins);
      engine::Log::InfoFormat(this, "Creature (id {0}) remote history wins set to: {1}", id, info.historyWins);
    }
    if (const Attribute* score = member.Find(EosLobbyAttributeKeys::BigScore);
        info.bigScore < 0 && score && score->type == AttributeType::Int64) {
      info.bigScore = CountOf(*score);
      engine::Log::InfoFormat(this, "Creature (id {0}) remote big score set to: {1}", id, info.bigScore);
    }
    creature->SetRemoteInfo(info);
  }
}

// Reads the move and the snapshot independently, as they arrive in separate attributes and either
// may be there without the other. The replayer decides whether it takes them.
void EosRemoteMatchController::TryToCacheReplayData() {
  RemoteMatchReplayer* replayer = Replayer();
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  const Lobby* lobby = CurrentLobby();
  if (!replayer || !rounds || !lobby) {
    engine::Log::Warning("Cannot TryToCacheReplayData now.", this);
    return;
  }
  const int local = rounds->OperationsCount();
  engine::Log::InfoFormat(this, "{0}, Local OperationsCount = {1}", "TryToCacheReplayData", local);
  // Not null even when no member has published a move: it is then an Invalid operation, which the
  // check below turns away.
  std::shared_ptr<wx::CreatureOperation> operation = ReadCreatureOperationFromLobby(lobby);
  engine::Log::InfoFormat(this, "Lobby operation: {0}", operation->ToString());
  // The highest-numbered move in the lobby may be the local player's own, which has already been
  // played here and must not be replayed.
  if (operation->IsValid() && operation->creature.get() != PcCreature() && replayer->QueueOperation(operation)) {
    engine::Log::Info("Add operation to redo list.", this);
  } else {
    engine::Log::Info("Don't need to add operation to redo list.", this);
  }
  // The local member's snapshots are left out, so only the opponent's state can be queued for
  // loading.
  std::shared_ptr<wx::MatchSaveData> match = ReadMatchSaveDataFromLobby(lobby, Client()->UserId());
  engine::Log::InfoFormat(this, "Lobby match: {0}", match ? match->ToString() : std::string("null"));
  if (!match) return;
  if (replayer->QueueMatch(match)) {
    engine::Log::Info("Add match to toLoad list.", this);
  } else {
    engine::Log::Info("Don't need to add match to toLoad list.", this);
  }
}

void EosRemoteMatchController::Update() {
  // What the lobby told before the match began playing here reaches the creatures now.
  if (CurrentStateType() == StateType::Play && !played_) {
    // Set once and not cleared here; OnDestroy also reads it to tell a match that was played from
    // one that never began.
    played_ = true;
    UpdateCreaturesRemoteInfos();
  }
  WriteNextOperation();
  CheckMatchFinish();
  UpdateReplayer();
  // Kept for OnDestroy, when the round controller may already be gone. Without a controller the
  // last values stay as they are.
  if (const wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance()) {
    roundsSeen_ = PlayedRounds();
    resultSeen_ = rounds->HasGameResult();
  }
}

// Judges a running match that has lost its full lobby or its sign-in. Once the controller has a
// result, the first check ends this in later frames.
void EosRemoteMatchController::CheckMatchFinish() {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  if (!rounds || !rounds->IsPlaying() || rounds->HasGameResult()) return;
  if (IsReadyToRemotePlay()) {
    // A lobby that is ready again lifts the earlier cancellation, so a later break-up is judged
    // anew.
    cancelledWithoutResult_ = false;
    return;
  }
  if (cancelledWithoutResult_) return;
  // Still being in the lobby means that the opponent is the one who went; otherwise the local side
  // dropped out and loses.
  const bool left = IsLoggedInAndInLobby();
  const int round = rounds->roundNumber ? rounds->roundNumber->Value() : 0;
  const auto minRounds = matchCancelledConfigure.minRoundsToWin;
  engine::Log::InfoFormat(this,
                          "Remote play is cancelled while playing. I'm left in the lobby = {0}. Judge the match by "
                          "played rounds {1}.",
                          left, round);
  // The negative case is tested before the cast, which would turn -1 into 4294967295 and pass the
  // minimum. With a minimum of 3, round 2 ends without a winner and round 3 gives a result.
  if (round < 0 || static_cast<std::uint32_t>(round) < minRounds) {
    engine::Log::InfoFormat(this, "Not played enough rounds {0} < {1}. No one win. Quit game.", round, minRounds);
    // Set first so that the following frames do not raise the event again. The report also
    // precedes the event, because it needs the lobby and a listener may leave it.
    cancelledWithoutResult_ = true;
    ReportNoResult();
    onMatchCancelledWithoutResult.Invoke();
    return;
  }
  engine::Log::InfoFormat(this, "Played rounds {0} >= {1}. Result = I {2}.", round, minRounds, left ? "win" : "lose");
  wx::Creature* pc = PcCreature();
  wx::Creature* loser = left ? (pc ? pc->opponent.get() : nullptr) : pc;
  if (loser && loser->Stats()) loser->Stats()->KillSilently();
  onMatchCancelledWithResult.Invoke();
}

// The replayer works during the opponent's rounds. When the round becomes the local player's or
// play stops, it stays enabled until the move it is redoing has ended, so that no move is cut off
// halfway.
void EosRemoteMatchController::UpdateReplayer() {
  RemoteMatchReplayer* replayer = Replayer();
  if (!replayer) return;
  if (CurrentStateType() == StateType::Play && !IsPlayingMyRound()) {
    if (!replayer->enabled()) {
      engine::Log::Info("Enable Replayer", this);
      replayer->SetEnabled(true);
    }
  } else if (replayer->enabled() && !replayer->IsRedoingOperation()) {
    engine::Log::Info("Disable Replayer", this);
    replayer->SetEnabled(false);
  }
}

void EosRemoteMatchController::LogInfo() const {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  engine::Log::InfoFormat(this, "Local operations count = {0}, {1} = {2}, State = {3}",
                          rounds ? rounds->OperationsCount() : 0, "IsLoggedInAndInLobby", IsLoggedInAndInLobby(),
                          engine::EnumToString(CurrentStateType()));
  OnlineClient* client = Client();
  engine::Log::Info(
      "Current Lobby: " + EosUtilities::LobbyToString(CurrentLobby(), client ? client->UserId() : std::string()), this);
  if (const Lobby* lobby = CurrentLobby()) {
    engine::Log::InfoFormat(this, "Lobby operation: {0}", ReadCreatureOperationFromLobby(lobby)->ToString());
    // Unlike TryToCacheReplayData this reads the local member's snapshot too, so the logged match
    // may be the one this device published.
    std::shared_ptr<wx::MatchSaveData> match = ReadMatchSaveDataFromLobby(lobby);
    engine::Log::InfoFormat(this, "Lobby match: {0}", match ? match->ToString() : std::string("null"));
  }
}

// Sends at most one report, whether CheckMatchFinish or OnDestroy asks first. Without a lobby or a
// sign-in it returns before setting the flag, so a later call can still report.
void EosRemoteMatchController::ReportNoResult() {
  const Lobby* lobby = CurrentLobby();
  if (reportedNoResult_ || !lobby || !EosLoginManager::HasProductUser()) return;
  reportedNoResult_ = true;
  // The live round number is preferred; the one Update last saw serves when the controller has
  // already been destroyed.
  const std::uint32_t rounds = wx::VsGameRoundController::Instance() ? PlayedRounds() : roundsSeen_;
  engine::Log::InfoFormat(this, "Report the match ended without a result after {0} rounds.", rounds);
  // The callback captures nothing of this object, since the answer may come after the controller
  // is destroyed.
  Client()->ReportMatchResult(lobby->id, std::string(), rounds, [](const Response& response) {
    engine::Log::InfoFormat("{0}: Result = {1}", "OnReportNoResultCompleted", ResultName(response.result));
  });
}

void EosRemoteMatchController::OnDestroy() {
  if (!IsLoggedInAndInLobby()) return;
  // A match left before its end ends without a result on this side; the word goes before the
  // leave, so that the service hears it from a member.
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  // A finished match is not reported here. The result is taken from the controller while it
  // exists, and otherwise from what Update last saw.
  if (played_ && !(rounds ? rounds->HasGameResult() : resultSeen_)) ReportNoResult();
  Client()->LeaveLobby(CurrentLobby()->id, [](const Response& response) {
    engine::Log::InfoFormat("{0}: Result = {1}", "OnDestroyLeaveLobbyCompleted", ResultName(response.result));
  });
}

}  // namespace online
