#pragma once
// The duel scene's saver of the running match, held by the scene's game controller. After every
// finished operation it captures the match into the save document under "match_" + the match's
// name and writes the save file; when the scene opens with a saved match, it restores the match
// and lets it go on. At the first death the running save becomes the previous match
// ("match_" + name + "_prev") and is deleted, so a finished match is never resumed.
//
// A saved match is text from outside the game: each one is checked when it is read, and one that
// cannot be read or fails the check is refused with a warning and kept aside under a ".bad" key,
// so that the next save does not overwrite it; the scene is left as it was.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "duel/game_context.h"
#include "duel/saves/match_save_data.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/result.h"
#include "engine/routine.h"
#include "framework/numbers/bool_behaviour.h"
#include "persistence/document/save_data.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

class CreatureOperation;
class CreatureOperationDetector;

class LocalMatchSaver : public engine::Behaviour {
 public:
  using MatchSaver = SavableJsonObject<MatchSaveData>;
  using SaveDataEventHandler = std::function<void(LocalMatchSaver* saver, std::shared_ptr<MatchSaveData> snapshot)>;

  // For test play in the authoring environment, applied in the first second of play.
  struct EditorTestPlayOptions {
    wx::GameMode overrideGameMode = wx::GameMode::Story;
    bool deleteMatchSaveData = false;
  };

  EditorTestPlayOptions editorTestPlayOptions;
  bool logInfo = false;
  // Receives whether no save exists for the current match.
  engine::Ref<BoolBehaviour> syncIsNewGame;
  // After every save, with the snapshot (an engine that completes later may still be writing).
  engine::Event<LocalMatchSaver*, std::shared_ptr<MatchSaveData>> Saved;

  // "match_" + the match name, and that key + "_prev".
  static std::string GetSaveKeyForMatchSaveData(std::string_view matchName);
  static std::string GetSaveKeyForPreviousMatchSaveData(std::string_view matchName);
  // The saved value of the key in the save file's current document, made on first use and kept.
  static MatchSaver& GetMatchSaver(const std::string& key);
  // The checked snapshot of the running or the previous match; none when there is none or it was
  // refused.
  static std::shared_ptr<MatchSaveData> GetMatchSaveData(std::string_view matchName);
  static std::shared_ptr<MatchSaveData> GetPreviousMatchSaveData(std::string_view matchName);
  // The running match's save becomes a copy of the snapshot (none deletes it); the save file is
  // not written.
  static void SetMatchSaveData(std::string_view matchName, const MatchSaveData* snapshot);
  // Deletes the running match's save; the next write of the save file persists it.
  static void DeleteMatchSaveData(std::string_view matchName);
  // Captures the scene into the previous match's save; the save file is not written.
  static void SavePreviousMatchSaveData(std::string_view matchName);
  // The check that a save document from outside storage passes before it is used: every saved
  // match in it, in the root and in the slots, reads and passes MatchSaveData::Check.
  static engine::Status CheckMatchSaveDatas(SaveData& document);

  // The scene's saver, as its game controller holds it; none outside a duel.
  static LocalMatchSaver* Instance();

  // The previous match of the current match name, or none.
  std::shared_ptr<MatchSaveData> PreviousMatchSaveData() const;
  // The saved value of this scene's match: none before the start, when switched off, and after
  // the first death.
  MatchSaver* MatchSaveDataSaver() const { return matchSaveDataSaver_; }
  // The match name this saver works on, fixed at its start.
  const std::string& MatchName() const { return matchName_; }

  // Captures the scene into this match's save, writes the save file and raises Saved.
  void Save();
  // Applies this match's save to the scene, when there is one.
  void Load();
  // Deletes this match's save and writes the save file, when there is one.
  void Delete();
  // syncIsNewGame becomes whether the current match has no save.
  void SyncIsNewGame();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSaver();
  void HandleOperationFinished(CreatureOperationDetector* detector, std::shared_ptr<CreatureOperation> operation);
  void HandleCreatureKilled(const std::any& data);
  void StopListening();

  MatchSaver* matchSaveDataSaver_ = nullptr;
  std::string matchName_;
  std::vector<engine::Ref<CreatureOperationDetector>> followedDetectors_;
  bool listensForKills_ = false;
};

}  // namespace wx
