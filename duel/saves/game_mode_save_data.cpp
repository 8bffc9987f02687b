/*
 * Restarts play from a recorded point and checks such a record before use. LoadGame changes shared
 * state, namely the game mode, the current story level and the stored match, and leaves the
 * restoring to the match saver of the scene it loads. It does not call Check itself, so a record
 * from outside has to pass Check first, as the clipboard path does.
 */
#include "duel/saves/game_mode_save_data.h"

#include "duel/game_controller.h"
#include "duel/saves/local_match_saver.h"
#include "engine/clipboard.h"
#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "progression/story_game_level_storage.h"

namespace wx {

void GameModeSaveData::LoadGame() const {
  // The mode comes first because the match name used below follows from it.
  GameContext::SetGameMode(gameMode);
  // The level first: its change deletes the story's match save, which the snapshot then replaces.
  if (gameMode == wx::GameMode::Story && !storyLevelName.empty()) {
    if (StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance())
      storage->SetCurrentLevelByName(storyLevelName);
  }
  // A record without a snapshot passes null, so no older save under this name is resumed.
  LocalMatchSaver::SetMatchSaveData(GameContext::LocalMatchName(), matchSaveData ? &*matchSaveData : nullptr);
  if (auto loaded = engine::World::Current().scenes().LoadScene(kDuelScene); !loaded)
    engine::Log::Warning(std::string("Cannot load scene ") + kDuelScene + ": " + loaded.error());
}

void GameModeSaveData::CopyToClipboard() const { engine::Clipboard::SetText(engine::ToJson(*this)); }

engine::Status GameModeSaveData::Check() const {
  if (engine::EnumName(gameMode).empty())
    return engine::Error{engine::Format("gameMode: {0} is no game mode", static_cast<int>(gameMode))};
  if (std::string tooLong = MatchSaveData::CheckText("storyLevelName", storyLevelName); !tooLong.empty())
    return engine::Error{tooLong};
  if (!storyLevelName.empty()) {
    // Without a storage no name can be confirmed, so a given one is refused; an empty name passes
    // in every mode.
    StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
    if (!storage || !storage->FindLevelByName(storyLevelName))
      return engine::Error{"storyLevelName: \"" + storyLevelName + "\" is no story level"};
  }
  if (matchSaveData) {
    if (auto checked = matchSaveData->Check(); !checked) return engine::Error{"matchSaveData." + checked.error()};
  }
  return {};
}

}  // namespace wx
