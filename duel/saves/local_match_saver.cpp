/*
 * Keeps the running match in the save document and brings it back when the duel scene opens.
 * StartSaver settles the match name, resumes a stored match and only then listens for finished
 * operations, which lead to Save, and for the first death, which ends the saving. Stored matches
 * are handed out through ReadChecked, which deals with a refused save before anything replaces it.
 * The static functions work by match name on savers shared within the world, so the scene's
 * instance sees their changes; they alter the document, while Save and Delete of the instance also
 * write the file.
 */
#include "duel/saves/local_match_saver.h"

#include <map>
#include <optional>
#include <utility>

#include "duel/creature.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/storage_notices.h"
#include "engine/world.h"
#include "framework/messaging/messenger.h"
#include "persistence/document/json_object_aside.h"
#include "persistence/document/save_file.h"

namespace wx {

namespace {

// One saver for each key. The map owns them through unique_ptr and nothing here erases an entry,
// so the references GetMatchSaver returns, and the pointer an instance keeps, stay valid while the
// map grows.
const engine::PerWorld<std::map<std::string, std::unique_ptr<LocalMatchSaver::MatchSaver>, std::less<>>> gSavers;

constexpr std::string_view kMatchKeyPrefix = "match_";
constexpr std::string_view kPreviousMatchKeySuffix = "_prev";
constexpr std::string_view kSlotKeyPrefix = "slot-";
// The match names the game modes give.
constexpr const char* kMatchNames[] = {GameContext::kStoryMatchName, GameContext::kEncounterMatchName,
                                       GameContext::kAiVsMatchName, GameContext::kLocalVsMatchName};

// A refused match's save no longer in the way: kept aside, or (when every name for that is taken)
// still in place, which LocalMatchSaver then never overwrites.
struct ReadResult {
  // Null with refusedInPlace false means the key is free to write; null with refusedInPlace true
  // means it must be left alone.
  std::shared_ptr<MatchSaveData> snapshot;
  bool refusedInPlace = false;
};

// The checked snapshot of the saved value. One that cannot be read or fails the check is moved
// aside with a warning naming what is wrong.
ReadResult ReadChecked(LocalMatchSaver::MatchSaver& saver) {
  if (!saver.HasBeenSaved()) return {};
  std::shared_ptr<SaveData> document = SaveFile::Instance()->Data();
  // Read into a record of its own and checked before the saved value hands its object out.
  const std::optional<std::string> text = StoredJsonText(*document, saver.saveKey);
  std::string reason = "nothing can be read";
  if (text) {
    auto read = MatchSaveData::FromText(*text);
    // The record parsed for the check is dropped; callers get the saver's own object, so filling
    // that object fills the save.
    if (read) return {saver.Value(), false};
    reason = read.error();
  }
  auto aside = KeepJsonObjectAside(*document, saver.saveKey);
  if (!aside) {
    engine::Log::WarningFormat(
        "Match save data {0} is refused ({1}) and cannot be kept aside: {2}. It is not saved over.", saver.saveKey,
        reason, aside.error());
    // The flag makes every writer in this file back off, which keeps the refused text where it is.
    return {nullptr, true};
  }
  engine::Log::WarningFormat("Match save data {0} is refused ({1}) and kept aside as {2}.", saver.saveKey, reason,
                             *aside);
  engine::StorageNotices::Current().ReportKeptAside(saver.saveKey, *aside);
  return {};
}

// The saved value's object after the check, made and stored when there is none; none when a
// refused save could not be moved out of the way.
std::shared_ptr<MatchSaveData> ObjectToFill(LocalMatchSaver::MatchSaver& saver) {
  ReadResult read = ReadChecked(saver);
  if (read.refusedInPlace) return nullptr;
  // ValueNotNull also covers the case where a refused save has just been moved aside: a fresh
  // object takes over the key.
  return read.snapshot ? read.snapshot : saver.ValueNotNull();
}

// Stops at the first match that fails. The prefix locates it: with where as "slot-1/", the error
// starts with "slot-1/match_". Keys that hold nothing are skipped, since a missing save is no
// error.
engine::Status CheckDocument(SaveData& document, const std::string& where) {
  for (const char* name : kMatchNames) {
    for (const std::string& key : {LocalMatchSaver::GetSaveKeyForMatchSaveData(name),
                                   LocalMatchSaver::GetSaveKeyForPreviousMatchSaveData(name)}) {
      const std::optional<std::string> text = StoredJsonText(document, key);
      if (!text) continue;
      if (auto read = MatchSaveData::FromText(*text); !read) return engine::Error{where + key + ": " + read.error()};
    }
  }
  return {};
}

}  // namespace

// ---- static operations --------------------------------------------------------------------

std::string LocalMatchSaver::GetSaveKeyForMatchSaveData(std::string_view matchName) {
  return std::string(kMatchKeyPrefix) + std::string(matchName);
}

std::string LocalMatchSaver::GetSaveKeyForPreviousMatchSaveData(std::string_view matchName) {
  return GetSaveKeyForMatchSaveData(matchName) + std::string(kPreviousMatchKeySuffix);
}

LocalMatchSaver::MatchSaver& LocalMatchSaver::GetMatchSaver(const std::string& key) {
  auto& savers = *gSavers;
  auto found = savers.find(key);
  if (found == savers.end())
    found = savers.emplace(key, std::make_unique<MatchSaver>(key, SaveLocation::SaveData)).first;
  return *found->second;
}

std::shared_ptr<MatchSaveData> LocalMatchSaver::GetMatchSaveData(std::string_view matchName) {
  return ReadChecked(GetMatchSaver(GetSaveKeyForMatchSaveData(matchName))).snapshot;
}

std::shared_ptr<MatchSaveData> LocalMatchSaver::GetPreviousMatchSaveData(std::string_view matchName) {
  return ReadChecked(GetMatchSaver(GetSaveKeyForPreviousMatchSaveData(matchName))).snapshot;
}

void LocalMatchSaver::SetMatchSaveData(std::string_view matchName, const MatchSaveData* snapshot) {
  MatchSaver& saver = GetMatchSaver(GetSaveKeyForMatchSaveData(matchName));
  // Reading first is not for the value: it moves a refused save aside before SetValue would
  // replace it.
  if (ReadChecked(saver).refusedInPlace) return;
  // The copy keeps the stored match independent of the caller's object, which may be a cached
  // restart point that is played again later.
  saver.SetValue(snapshot ? snapshot->Copy() : nullptr);
}

void LocalMatchSaver::DeleteMatchSaveData(std::string_view matchName) {
  MatchSaver& saver = GetMatchSaver(GetSaveKeyForMatchSaveData(matchName));
  // A refused save goes aside rather than away.
  if (!ReadChecked(saver).refusedInPlace) saver.Delete();
}

void LocalMatchSaver::SavePreviousMatchSaveData(std::string_view matchName) {
  const std::string key = GetSaveKeyForPreviousMatchSaveData(matchName);
  engine::Log::Info("<color=yellow>Previous match saved: " + key + "</color>");
  // Here the snapshot's own Save captures the scene into the object; it is not a write of the save
  // file.
  if (std::shared_ptr<MatchSaveData> snapshot = ObjectToFill(GetMatchSaver(key))) snapshot->Save();
}

engine::Status LocalMatchSaver::CheckMatchSaveDatas(SaveData& document) {
  if (auto checked = CheckDocument(document, ""); !checked) return checked;
  // The slot keys are collected before a slot is opened, so GetJsonObject never works on the
  // document while JsonStrings is being walked.
  std::vector<std::string> slots;
  for (const auto& [key, text] : document.JsonStrings())
    if (std::string_view(key).starts_with(kSlotKeyPrefix)) slots.push_back(key);
  for (const std::string& key : slots) {
    std::shared_ptr<SaveData> slot = document.GetJsonObject<SaveData>(key);
    if (!slot) continue;
    if (auto checked = CheckDocument(*slot, key + "/"); !checked) return checked;
  }
  return {};
}

LocalMatchSaver* LocalMatchSaver::Instance() { return GameController::LocalMatchSaver(); }

// ---- instance operations ------------------------------------------------------------------

std::shared_ptr<MatchSaveData> LocalMatchSaver::PreviousMatchSaveData() const {
  return GetPreviousMatchSaveData(GameContext::LocalMatchName());
}

void LocalMatchSaver::Save() {
  // The pointer is null before StartSaver has set it, in a scene where the saver switched itself
  // off, and after the first death; Save, Load and Delete then leave the save alone.
  if (!matchSaveDataSaver_) return;
  std::shared_ptr<MatchSaveData> snapshot = ObjectToFill(*matchSaveDataSaver_);
  if (!snapshot) return;
  snapshot->Save();
  // The file is written before Saved is raised, so listeners run after the write was requested.
  SaveFile::Instance()->Save();
  Saved.Invoke(this, snapshot);
  if (logInfo)
    engine::Log::InfoFormat(this, "<color=yellow>Match {0} saved at time {1:0.000}</color>", matchName_,
                            engine::Time().realtimeSinceStartup());
}

void LocalMatchSaver::Load() {
  if (!matchSaveDataSaver_) return;
  std::shared_ptr<MatchSaveData> snapshot = ReadChecked(*matchSaveDataSaver_).snapshot;
  if (!snapshot) return;
  snapshot->Load();
  if (logInfo) engine::Log::Info("<color=yellow>Match loaded: " + snapshot->ToString() + "</color>", this);
}

void LocalMatchSaver::Delete() {
  // A refused save yields no snapshot, so it is neither deleted nor followed by a write here.
  if (matchSaveDataSaver_ && ReadChecked(*matchSaveDataSaver_).snapshot) {
    matchSaveDataSaver_->Delete();
    SaveFile::Instance()->Save();
  }
  if (logInfo)
    engine::Log::Info("<color=yellow>Match save data cleared: " + GetSaveKeyForMatchSaveData(matchName_) + "</color>",
                      this);
}

void LocalMatchSaver::SyncIsNewGame() {
  if (syncIsNewGame) syncIsNewGame->SetValue(GetMatchSaveData(GameContext::LocalMatchName()) == nullptr);
}

// ---- lifecycle ----------------------------------------------------------------------------

void LocalMatchSaver::Awake() { SyncIsNewGame(); }

void LocalMatchSaver::Start() { StartRoutine(StartSaver()); }

// Runs as a routine because resuming has to wait a frame. The order matters: editor overrides,
// then the match name, then the load, then the listeners.
engine::Routine LocalMatchSaver::StartSaver() {
  // A remote match gets no local save: the early return leaves the saver pointer null and no
  // listeners attached.
  if (GameContext::GameMode() == wx::GameMode::RemoteVs) {
    SetEnabled(false);
    co_return;
  }
  engine::World& world = engine::World::Current();
  // The override must come before the match name is read below, and the deletion must follow the
  // override so that it hits the save of the chosen mode. Awake has already reported whether the
  // game is new, so that is reported again.
  if (world.platform().isEditor && engine::Time().time() < 1) {
    GameContext::SetGameMode(editorTestPlayOptions.overrideGameMode);
    if (editorTestPlayOptions.deleteMatchSaveData) DeleteMatchSaveData(GameContext::LocalMatchName());
    SyncIsNewGame();
  }
  matchName_ = GameContext::LocalMatchName();
  if (matchName_.empty()) {
    SetEnabled(false);
    co_return;
  }
  matchSaveDataSaver_ = &GetMatchSaver(GetSaveKeyForMatchSaveData(matchName_));

  if (ReadChecked(*matchSaveDataSaver_).snapshot) {
    VsGameRoundController* rounds = VsGameRoundController::Instance();
    // Auto play is switched off before the wait, so the rounds do not start from the fresh scene's
    // state; Play is called once the save has been applied.
    if (rounds) rounds->SetAutoPlayOnStart(false);
    co_await engine::NextFrame();
    Load();
    // The scene may have changed in the frame.
    if ((rounds = VsGameRoundController::Instance())) rounds->Play();
  }

  // Listening starts after the load, so nothing raised while the match is being restored can
  // trigger a save over it.
  if (VsGameRoundController* rounds = VsGameRoundController::Instance()) {
    for (const engine::Ref<Creature>& creature : rounds->CreatureSequence()) {
      CreatureOperationDetector* detector = creature ? creature->OperationDetector() : nullptr;
      if (!detector) continue;
      detector->OperationFinished.Add(this, &LocalMatchSaver::HandleOperationFinished);
      // The detectors are remembered so that StopListening unsubscribes from exactly these, even
      // if the creature sequence differs by then.
      followedDetectors_.emplace_back(detector);
    }
  }
  Messenger::AddListener(CreatureStats::MessageKilled, this, &LocalMatchSaver::HandleCreatureKilled);
  listensForKills_ = true;
}

void LocalMatchSaver::OnDestroy() { StopListening(); }

void LocalMatchSaver::StopListening() {
  for (const engine::Ref<CreatureOperationDetector>& detector : followedDetectors_)
    if (detector) detector->OperationFinished.Remove(this, &LocalMatchSaver::HandleOperationFinished);
  followedDetectors_.clear();
  // The flag is already false when the first death has removed this listener, which avoids
  // removing it twice.
  if (listensForKills_) {
    Messenger::RemoveListener(CreatureStats::MessageKilled, this, &LocalMatchSaver::HandleCreatureKilled);
    listensForKills_ = false;
  }
}

void LocalMatchSaver::HandleOperationFinished(CreatureOperationDetector*, std::shared_ptr<CreatureOperation>) {
  if (logInfo) engine::Log::Info("Operation finished, try to save local match.", this);
  if (VsGameRoundController* rounds = VsGameRoundController::Instance()) {
    for (const engine::Ref<Creature>& creature : rounds->CreatureSequence()) {
      const CreatureOperationDetector* detector = creature ? creature->OperationDetector() : nullptr;
      // A snapshot taken while another creature is still acting would catch its operation halfway.
      // With two creatures busy, the first finish returns here and the save waits for a finish at
      // which no detector is busy.
      if (detector && detector->IsDoingOperation()) {
        if (logInfo) engine::Log::Info("Has creature doing operation, don't save now.", this);
        return;
      }
    }
  }
  Save();
}

void LocalMatchSaver::HandleCreatureKilled(const std::any&) {
  // Only the first death of the match counts.
  if (listensForKills_) {
    Messenger::RemoveListener(CreatureStats::MessageKilled, this, &LocalMatchSaver::HandleCreatureKilled);
    listensForKills_ = false;
  }
  if (!matchSaveDataSaver_) return;
  // The previous match is captured from the scene at the moment of death, not copied from the
  // running save. It comes before Delete so that the file write there, made when a running save
  // exists, includes it.
  SavePreviousMatchSaveData(matchName_);
  Delete();
  // Operations may still finish after the death; with no saver, Save returns at once and the ended
  // match is not stored again.
  matchSaveDataSaver_ = nullptr;
}

}  // namespace wx
